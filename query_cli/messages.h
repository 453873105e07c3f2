#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "query_cli/options.h"
#include "query_cli/utf8_decoder.h"

namespace velorin::cli {

// The program's error messages, each one line in Chinese and then in English, starting with
// the program's name.

// `argument` counts from 1; 0 means standard input.
std::u16string invalidUtf8Message(std::size_t argument, const Utf8Error& error);
// `line` counts from 1; 0 means the command line.
std::u16string notACodeMessage(CodeForm form, std::u16string_view code, std::uint64_t line);
std::u16string readFailedMessage();
std::u16string writeFailedMessage();
// A wrong command line: what is wrong, then the usage.
std::u16string usageErrorMessage(std::u16string_view what);

}  // namespace velorin::cli
