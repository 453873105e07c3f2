#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "query_cli/codec/decoders.h"
#include "query_cli/encoding.h"
#include "query_cli/options.h"

namespace velorin::cli {

// The program's messages: one line each, starting with the program's name, in Chinese and then
// in English; the system's reason for a failure follows once, in the system's own words.

// Where text came from, as the messages name it.
struct SourceName {
  std::u16string chinese;  // "标准输入", "第 2 个参数", "文件“字表.txt”"
  std::u16string english;  // "standard input", "argument 2", "字表.txt"
};
SourceName standardInputName();
// `argument` counts from 1.
SourceName argumentName(std::size_t argument);
SourceName fileName(std::u16string_view name);

std::u16string invalidInputMessage(const SourceName& source, Encoding encoding,
                                   const DecodeError& error);
// `line` counts from 1; 0 means the command line, where no line is named.
std::u16string notACodeMessage(CodeForm form, std::u16string_view code, const SourceName& source,
                               std::uint64_t line);
std::u16string openFailedMessage(const SourceName& source, std::u16string_view reason);
std::u16string readFailedMessage(const SourceName& source, std::u16string_view reason);
std::u16string writeFailedMessage(std::u16string_view reason);
// A text argument that is also the name of a file: it is still text, but -f reads the file.
std::u16string namesAFileNote(std::u16string_view argument);
// A wrong command line: what is wrong, then where to read more.
std::u16string usageErrorMessage(std::u16string_view what);

}  // namespace velorin::cli
