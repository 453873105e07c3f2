/*
 * Turns the arguments into Options, or into the first usage error found. parseOptions checks
 * single values while it walks the arguments and checks combinations only after the walk, so the
 * order of options on the command line does not matter to those checks. The two smaller functions
 * repeat the walk with a fresh OptionReader, each picking out one option and passing over errors.
 * They can therefore run before parseOptions, and agree with it on which argument is a value.
 */
#include "query_cli/options.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "query_cli/option_reader.h"

namespace velorin::cli {

namespace {

// Enumerators are held as int so that one lookUp and one error listing serve both tables; callers
// cast the number back to the enum whose table they passed.
struct Named {
  std::u16string_view name;
  int value;
};

constexpr Named kColumns[] = {
    {u"char", static_cast<int>(Column::Char)},   {u"unicode", static_cast<int>(Column::Unicode)},
    {u"quwei", static_cast<int>(Column::Quwei)}, {u"gb", static_cast<int>(Column::Guobiao)},
    {u"cp936", static_cast<int>(Column::Cp936)},
};
constexpr Named kForms[] = {
    {u"quwei", static_cast<int>(CodeForm::Quwei)},
    {u"gb", static_cast<int>(CodeForm::Guobiao)},
    {u"cp936", static_cast<int>(CodeForm::Cp936)},
};

// Names match whole and by case, unlike long options, which may be shortened: "uni" is no column.
template <std::size_t N>
std::optional<int> lookUp(const Named (&names)[N], std::u16string_view name) {
  for (const Named& named : names) {
    if (named.name == name) return named.value;
  }
  return std::nullopt;
}

std::u16string joined(std::initializer_list<std::u16string_view> pieces) {
  std::u16string text;
  for (const std::u16string_view piece : pieces) text += piece;
  return text;
}

// For a bare "-f" this gives "缺少文件名：-f (missing file name: -f)", with the option as the user typed
// it.
UsageError error(std::u16string_view chinese, std::u16string_view english,
                 std::u16string_view what) {
  return UsageError{joined({chinese, u"：", what, u" (", english, u": ", what, u")"})};
}

// A value that is none of the option's: which ones there are, as coreutils' argmatch lists
// them, one line for each meaning with all the names it has.
class ValidValues {
 public:
  void add(std::u16string_view name, int meaning) {
    // Only neighbours are compared, so names with one meaning must stand together in the table to
    // share a line.
    text_ += meaning != lastMeaning_ ? u"\n  - '" : u", '";
    lastMeaning_ = meaning;
    text_ += name;
    text_ += u"'";
  }
  UsageError error(std::u16string_view chinese, std::u16string_view value,
                   std::u16string_view option) const {
    return UsageError{joined({chinese, u"“", value, u"” (invalid argument '", value, u"' for '",
                              option, u"')\n有效的参数 (valid arguments are):", text_})};
  }

 private:
  std::u16string text_;
  // No column or form has the number -1, so the first name of those tables starts a line.
  int lastMeaning_ = -1;
};

template <std::size_t N>
UsageError invalidValue(const Named (&names)[N], std::u16string_view chinese,
                        std::u16string_view value, std::u16string_view option) {
  ValidValues valid;
  for (const Named& named : names) valid.add(named.name, named.value);
  return valid.error(chinese, value, option);
}

UsageError invalidEncoding(std::u16string_view value) {
  ValidValues valid;
  for (const EncodingName& known : kEncodingNames) {
    valid.add(known.name, static_cast<int>(known.encoding));
  }
  return valid.error(u"未知的编码", value, u"--encoding");
}

// "char,gb" cuts at 4, leaves "gb", finds no comma and returns two columns. Order and duplicates
// are kept. An empty list or a trailing comma yields an empty name, which is an error, so a
// returned list has at least one column.
std::variant<std::vector<Column>, UsageError> parseColumns(std::u16string_view list) {
  std::vector<Column> columns;
  for (;;) {
    const std::size_t comma = list.find(u',');
    const std::u16string_view name = list.substr(0, comma);
    const auto column = lookUp(kColumns, name);
    if (!column) return invalidValue(kColumns, u"未知的列", name, u"--format");
    columns.push_back(static_cast<Column>(*column));
    if (comma == std::u16string_view::npos) return columns;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::variant<Options, UsageError> parseOptions(std::span<const std::u16string> arguments) {
  Options options;
  bool formatGiven = false;
  bool fromGiven = false;
  bool dash = false;
  OptionReader reader(arguments);
  // In the switch below, continue moves on to the next argument, while break leaves only the
  // switch and reaches the option handling.
  while (const std::optional<Argument> argument = reader.next()) {
    switch (argument->kind) {
      case Argument::Kind::Text:
        options.operands.emplace_back(argument->text);
        continue;
      case Argument::Kind::StandardInput:
        dash = true;
        continue;
      case Argument::Kind::OptionsEnd:
        continue;
      case Argument::Kind::Error:
        return UsageError{argument->error};
      case Argument::Kind::Option:
        break;
    }
    const std::u16string_view option = argument->option;
    const std::optional<std::u16string_view> value = argument->value;
    if (option == u"--help") {
      options.help = true;
    } else if (option == u"--version") {
      options.version = true;
    } else if (option == u"--reverse") {
      options.reverse = true;
    } else if (option == u"--all") {
      options.all = true;
    } else if (option == u"--format") {
      formatGiven = true;
      // The default stands in only when no value was given; "--format=" has an empty one and is
      // rejected. A later --format replaces the columns of an earlier one, whereas each --file
      // adds to the list.
      auto columns = parseColumns(value.value_or(u"char,unicode,quwei,gb,cp936"));
      if (auto* failure = std::get_if<UsageError>(&columns)) return *failure;
      options.columns = std::move(std::get<std::vector<Column>>(columns));
    } else if (option == u"--from") {
      if (!value) return error(u"缺少代码形式", u"missing code form", argument->text);
      const auto parsed = lookUp(kForms, *value);
      if (!parsed) return invalidValue(kForms, u"未知的代码形式", *value, option);
      options.from = static_cast<CodeForm>(*parsed);
      fromGiven = true;
    } else if (option == u"--file") {
      if (!value) return error(u"缺少文件名", u"missing file name", argument->text);
      if (value->empty()) return error(u"文件名为空", u"empty file name", argument->text);
      // What remains is --encoding alone; a name added to kLongOptions needs its own branch above,
      // or it would be read as an encoding.
      options.files.emplace_back(*value);
    } else {
      if (!value) return error(u"缺少编码", u"missing encoding", argument->text);
      options.encoding = encodingNamed(*value);
      if (!options.encoding) return invalidEncoding(*value);
    }
  }
  // Help and version skip the combination checks, but an error met during the walk has already
  // been returned: "--help --from=x" still fails.
  if (options.help || options.version) return options;
  if (options.all && !formatGiven) {
    return error(u"此选项只用于表格", u"option needs --format", u"--all");
  }
  // The flag is needed because options.from starts as Quwei, which looks the same as an explicit
  // "--from quwei".
  if (fromGiven && !options.reverse) {
    return error(u"此选项只用于 --reverse", u"option needs --reverse", u"--from");
  }
  // A lone "-" leaves operands empty, which is how readsInput() learns to read standard input;
  // text beside it would silently hide the "-".
  if (dash && !options.operands.empty()) {
    return error(u"“-”（标准输入）不能与文字一起给出", u"'-' (standard input) cannot go with text",
                 u"-");
  }
  if (!options.files.empty() && (dash || !options.operands.empty())) {
    return error(u"文字不能与 -f 一起给出（标准输入请用 -f -）",
                 u"text cannot go with -f (use -f - for standard input)",
                 dash ? u"-" : std::u16string_view(options.operands.front()));
  }
  return options;
}

// The last known name wins and unknown ones are passed over, so a message about a bad --encoding
// can itself be written in an encoding named earlier.
std::optional<Encoding> namedEncoding(std::span<const std::u16string> arguments) {
  std::optional<Encoding> named;
  OptionReader reader(arguments);
  while (const std::optional<Argument> argument = reader.next()) {
    if (argument->kind == Argument::Kind::Option && argument->option == u"--encoding" &&
        argument->value) {
      if (const auto encoding = encodingNamed(*argument->value)) named = encoding;
    }
  }
  return named;
}

std::vector<bool> fileNameArguments(std::span<const std::u16string> arguments) {
  std::vector<bool> names(arguments.size(), false);
  OptionReader reader(arguments);
  while (const std::optional<Argument> argument = reader.next()) {
    if (argument->kind == Argument::Kind::Option && argument->option == u"--file" &&
        argument->value) {
      // "-f a" marks the second argument and "-fa" the first, which then holds the option's
      // letters as well as the name. A value is only set together with an index inside the
      // arguments, so this stays in range.
      names[argument->valueIndex] = true;
    }
  }
  return names;
}

}  // namespace velorin::cli
