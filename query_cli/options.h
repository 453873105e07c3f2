#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "query_cli/encoding.h"

namespace velorin::cli {

// The columns of a table, in the order they are asked for.
enum class Column { Char, Unicode, Quwei, Guobiao, Cp936 };
// The writings of a code that --reverse reads.
enum class CodeForm { Quwei, Guobiao, Cp936 };

struct Options {
  bool help = false;
  bool version = false;
  bool reverse = false;
  CodeForm from = CodeForm::Quwei;
  // Empty: the window's result lines; otherwise a table of these columns.
  std::vector<Column> columns;
  bool all = false;  // the table lists characters without an entry too
  // The text given on the command line; none (or "-" alone) means standard input.
  std::vector<std::u16string> operands;
  // The files of -f, in order; "-" is standard input.
  std::vector<std::u16string> files;
  // -e: the encoding of every byte read and written; none named, the platform's.
  std::optional<Encoding> encoding;
  bool readsInput() const noexcept { return operands.empty(); }
};

// What is wrong with the command line, as the message names it.
struct UsageError {
  std::u16string message;
};

// Reads the arguments after the program's name, in OptionReader's grammar: "--" ends the
// options; every argument after it, and every one that does not start with "-", is text.
std::variant<Options, UsageError> parseOptions(std::span<const std::u16string> arguments);

// The encoding -e names, found before the rest is read: the arguments themselves, and a
// message about them, are in it. Nothing when none is named, or none that exists.
std::optional<Encoding> namedEncoding(std::span<const std::u16string> arguments);

// Which arguments hold the name of a file to read (-f NAME, -fNAME, --file=NAME): on Linux a
// name is bytes, which need not be text in any encoding.
std::vector<bool> fileNameArguments(std::span<const std::u16string> arguments);

}  // namespace velorin::cli
