#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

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
  bool readsInput() const noexcept { return operands.empty(); }
};

// What is wrong with the command line, as the message names it.
struct UsageError {
  std::u16string message;
};

// Reads the arguments after the program's name. "--" ends the options; every argument after
// it, and every one that does not start with "-", is text.
std::variant<Options, UsageError> parseOptions(std::span<const std::u16string> arguments);

}  // namespace velorin::cli
