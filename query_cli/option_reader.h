#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velorin::cli {

// One argument as the command line's grammar sees it, before any value is looked at. The
// grammar is getopt_long's: "--" ends the options; a long option may be shortened to any
// prefix that names no other; its value follows after "=" or as the next argument, a short
// option's straight after it (-fFILE) or as the next argument.
struct Argument {
  enum class Kind {
    Text,           // text to look up, or a code for --reverse
    StandardInput,  // "-" alone
    OptionsEnd,     // "--"
    Option,         // `option` is its full long name ("--file" for -f too)
    Error,          // `error` says what is wrong
  };
  Kind kind = Kind::Text;
  std::u16string_view text;    // the argument as given
  std::u16string_view option;  // Kind::Option: "--file", "--help", ...
  // Kind::Option: the value, after "=", straight after a short option or the next argument;
  // none when the option takes none, or needs one and the command line ended.
  std::optional<std::u16string_view> value;
  // Which argument holds the value (the option's own, or the next one).
  std::size_t valueIndex = 0;
  std::u16string error;
};

// The long options and whether they take a value, for the grammar and for whoever offers them
// (the help, the shell's completion).
enum class Takes { Nothing, Value, OptionalValue };
struct LongOption {
  std::u16string_view name;
  Takes takes;
};
inline constexpr LongOption kLongOptions[] = {
    {u"--format", Takes::OptionalValue}, {u"--all", Takes::Nothing},
    {u"--reverse", Takes::Nothing},      {u"--from", Takes::Value},
    {u"--file", Takes::Value},           {u"--encoding", Takes::Value},
    {u"--help", Takes::Nothing},         {u"--version", Takes::Nothing},
};

// Walks the arguments one at a time. The same walk serves the bytes of a Linux command line
// before they are decoded (option names are ASCII) and the decoded arguments, so both agree
// on which argument is what.
class OptionReader {
 public:
  explicit OptionReader(std::span<const std::u16string> arguments) noexcept
      : arguments_(arguments) {}
  // The next argument, or none at the end.
  std::optional<Argument> next();

 private:
  std::span<const std::u16string> arguments_;
  std::size_t at_ = 0;
  bool onlyText_ = false;
};

}  // namespace velorin::cli
