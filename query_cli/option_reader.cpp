/*
 * Sorts a command line into text, options and errors, one argument per call of next(). The
 * constructor only keeps a span, so the caller's strings must outlive both the reader and the
 * views in each Argument. A position and a flag that "--" sets are the only state between calls.
 * Short options go through their own table and come out under their long names; long ones are
 * matched by prefix. Both paths then meet at one step that may take the next argument as the
 * value.
 */
#include "query_cli/option_reader.h"

#include <initializer_list>

namespace velorin::cli {

namespace {

// The short options, each the short form of a long one.
struct ShortOption {
  std::u16string_view name;
  std::u16string_view longName;
  bool takesValue;
};
// takesValue is read from here, not from kLongOptions, so the two tables must agree.
constexpr ShortOption kShortOptions[] = {
    {u"-f", u"--file", true},
    {u"-e", u"--encoding", true},
    {u"-h", u"--help", false},
};

// The Chinese, then getopt's own English words, as every message of the program has them.
std::u16string bilingual(std::initializer_list<std::u16string_view> chinese,
                         std::initializer_list<std::u16string_view> english) {
  std::u16string message;
  for (const std::u16string_view piece : chinese) message += piece;
  message += u" (";
  for (const std::u16string_view piece : english) message += piece;
  message += u")";
  return message;
}

Argument failed(std::u16string_view text, std::u16string error) {
  Argument argument;
  argument.kind = Argument::Kind::Error;
  argument.text = text;
  argument.error = std::move(error);
  return argument;
}

}  // namespace

std::optional<Argument> OptionReader::next() {
  if (at_ >= arguments_.size()) return std::nullopt;
  const std::size_t index = at_++;
  const std::u16string_view text = arguments_[index];
  Argument argument;
  argument.text = text;
  // An empty argument and a lone "-" stop here, which makes text[1] below valid. After "--" even
  // "-" is plain text.
  if (onlyText_ || text.size() < 2 || text[0] != u'-') {
    if (text == u"-" && !onlyText_) argument.kind = Argument::Kind::StandardInput;
    return argument;
  }
  if (text == u"--") {
    onlyText_ = true;
    argument.kind = Argument::Kind::OptionsEnd;
    return argument;
  }

  Takes takes = Takes::Nothing;
  if (text[1] != u'-') {
    const ShortOption* found = nullptr;
    for (const ShortOption& option : kShortOptions) {
      if (text.starts_with(option.name)) found = &option;
    }
    // Short options do not bundle: -hx is no option, and neither is -h1.
    if (found == nullptr || (!found->takesValue && text.size() > 2)) {
      return failed(text, bilingual({u"无法识别的选项“", text, u"”"},
                                    {u"unrecognized option '", text, u"'"}));
    }
    argument.option = found->longName;
    // "-fa.txt" gives the value "a.txt"; an "=" here is part of the value, so "-f=a" gives "=a".
    if (text.size() > 2) {
      argument.value = text.substr(2);
      argument.valueIndex = index;
    }
    takes = found->takesValue ? Takes::Value : Takes::Nothing;
  } else {
    // Without "=", npos makes the name the whole argument.
    const std::size_t equals = text.find(u'=');
    const std::u16string_view name = text.substr(0, equals);
    const LongOption* found = nullptr;
    std::size_t matches = 0;
    std::u16string chinese;
    std::u16string english;
    for (const LongOption& option : kLongOptions) {
      if (!option.name.starts_with(name)) continue;
      // An exact name wins at once, even if it is also a prefix of others. "--f" collects
      // --format, --from and --file and is ambiguous, while "--fo" leaves only --format.
      if (option.name == name) {
        found = &option;
        matches = 1;
        break;
      }
      chinese += matches++ == 0 ? u"" : u"、";
      chinese += option.name;
      english += u" '";
      english += option.name;
      english += u"'";
      if (found == nullptr) found = &option;
    }
    if (found == nullptr) {
      return failed(text, bilingual({u"无法识别的选项“", text, u"”"},
                                    {u"unrecognized option '", text, u"'"}));
    }
    if (matches > 1) {
      return failed(text,
                    bilingual({u"选项“", name, u"”有歧义，可能是 ", chinese},
                              {u"option '", name, u"' is ambiguous; possibilities:", english}));
    }
    argument.option = found->name;
    takes = found->takes;
    if (equals != std::u16string_view::npos) {
      if (takes == Takes::Nothing) {
        return failed(text, bilingual({u"选项“", found->name, u"”不带值"},
                                      {u"option '", found->name, u"' doesn't allow an argument"}));
      }
      argument.value = text.substr(equals + 1);
      argument.valueIndex = index;
    }
  }
  argument.kind = Argument::Kind::Option;
  // The next argument is taken whatever it looks like: "-f --help" reads "--help" as the value.
  // "--file=" already has an empty value and takes nothing more, and "--format char" leaves "char"
  // as text because its value is optional. A value still missing at the end is left for the caller
  // to report.
  if (takes == Takes::Value && !argument.value && at_ < arguments_.size()) {
    argument.valueIndex = at_;
    argument.value = arguments_[at_++];
  }
  return argument;
}

}  // namespace velorin::cli
