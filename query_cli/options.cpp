/*
 * Parses the command line in two independent passes. namedEncoding looks for the encoding alone,
 * so that the arguments can be decoded before parseOptions reads them in full. Both must agree on
 * which arguments are values and where options end, or the text would be decoded in one encoding
 * and processed in another. parseOptions stops at the first error inside its loop and checks
 * combinations of options after it, since options may come in any order.
 */
#include "query_cli/options.h"

#include <optional>
#include <string_view>

namespace velorin::cli {

namespace {

// The value is a plain int so that one lookUp serves both enums; the caller casts it back to the
// enum its table was made from.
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

// Names match exactly, including case; N is deduced from the table, so a new row needs no other
// change here.
template <std::size_t N>
std::optional<int> lookUp(const Named (&names)[N], std::u16string_view name) {
  for (const Named& named : names) {
    if (named.name == name) return named.value;
  }
  return std::nullopt;
}

// Gives "未知的列：foo (unknown column: foo)", with `what` repeated so that either half can be read
// alone.
UsageError error(std::u16string_view chinese, std::u16string_view english,
                 std::u16string_view what) {
  std::u16string message(chinese);
  message += u"：";
  message += what;
  message += u" (";
  message += english;
  message += u": ";
  message += what;
  message += u")";
  return UsageError{std::move(message)};
}

// Columns keep the order given, and a repeated name is kept twice. An empty name, as in
// "char,,gb", after a trailing comma or from an empty list, is an unknown column.
std::variant<std::vector<Column>, UsageError> parseColumns(std::u16string_view list) {
  std::vector<Column> columns;
  for (;;) {
    const std::size_t comma = list.find(u',');
    // Without a comma the count is npos, and substr takes the whole rest.
    const std::u16string_view name = list.substr(0, comma);
    const auto column = lookUp(kColumns, name);
    if (!column) return error(u"未知的列", u"unknown column", name);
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
  bool onlyText = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string_view argument = arguments[i];
    // The size test comes before argument[0] is read, so an empty argument is taken as text.
    if (onlyText || argument.size() < 2 || argument[0] != u'-') {
      // After "--" a lone "-" is text like anything else and no longer means standard input.
      if (argument == u"-" && !onlyText) {
        dash = true;
      } else {
        options.operands.emplace_back(argument);
      }
      continue;
    }
    const bool isLong = argument[1] == u'-';
    // Only long options are split at "=": "-fa=b" names the file "a=b".
    const std::size_t equals = isLong ? argument.find(u'=') : std::u16string_view::npos;
    std::u16string_view name = argument.substr(0, equals);
    // A value can be present but empty: "--file=" has one, "--file" has none, and they lead to
    // different errors.
    std::optional<std::u16string_view> value = equals == std::u16string_view::npos
                                                   ? std::nullopt
                                                   : std::optional(argument.substr(equals + 1));
    // A value attached to a short option: "-egbk" becomes the name "-e" and the value "gbk".
    if (!isLong && argument.size() > 2 && (argument[1] == u'f' || argument[1] == u'e')) {
      name = argument.substr(0, 2);
      value = argument.substr(2);
    }
    const bool takesValue = name == u"--format" || name == u"--from" || name == u"-f" ||
                            name == u"--file" || name == u"-e" || name == u"--encoding";
    // Catches "--all=yes", whose name alone would otherwise look like a valid option.
    if (value && !takesValue) return error(u"此选项不带值", u"option takes no value", argument);
    // The value of an option that must have one: after "=", or the next argument.
    const auto requiredValue = [&]() -> std::optional<std::u16string_view> {
      if (value) return value;
      // Moves the loop's own index, so the value is not parsed again as an option. It is taken
      // even if it starts with "-".
      if (i + 1 < arguments.size()) return std::u16string_view(arguments[++i]);
      return std::nullopt;
    };

    if (argument == u"--") {
      onlyText = true;
    } else if (argument == u"-h" || argument == u"--help") {
      options.help = true;
    } else if (argument == u"--version") {
      options.version = true;
    } else if (argument == u"--reverse") {
      options.reverse = true;
    } else if (argument == u"--all") {
      options.all = true;
    } else if (name == u"--format") {
      formatGiven = true;
      // The value is optional here, so the next argument is not consumed: in "--format char",
      // "char" is text. A later --format replaces the columns of an earlier one.
      auto columns = parseColumns(value.value_or(u"char,unicode,quwei,gb,cp936"));
      if (auto* failure = std::get_if<UsageError>(&columns)) return *failure;
      options.columns = std::move(std::get<std::vector<Column>>(columns));
    } else if (name == u"--from") {
      const auto form = requiredValue();
      if (!form) return error(u"缺少代码形式", u"missing code form", argument);
      const auto parsed = lookUp(kForms, *form);
      if (!parsed) return error(u"未知的代码形式", u"unknown code form", *form);
      options.from = static_cast<CodeForm>(*parsed);
      fromGiven = true;
    } else if (name == u"-f" || name == u"--file") {
      const auto file = requiredValue();
      if (!file) return error(u"缺少文件名", u"missing file name", argument);
      if (file->empty()) return error(u"文件名为空", u"empty file name", argument);
      options.files.emplace_back(*file);
    } else if (name == u"-e" || name == u"--encoding") {
      const auto encoding = requiredValue();
      if (!encoding) return error(u"缺少编码", u"missing encoding", argument);
      options.encoding = encodingNamed(*encoding);
      if (!options.encoding) return error(u"未知的编码", u"unknown encoding", *encoding);
    } else {
      return error(u"未知的选项", u"unknown option", argument);
    }
  }
  // Help and version skip the combination checks below, but an error found in the loop has already
  // been returned by now.
  if (options.help || options.version) return options;
  if (options.all && !formatGiven) {
    return error(u"此选项只用于表格", u"option needs --format", u"--all");
  }
  if (fromGiven && !options.reverse) {
    return error(u"此选项只用于 --reverse", u"option needs --reverse", u"--from");
  }
  // Both "- text" and "text -" end up here, because dash and the operands are gathered separately.
  if (dash && !options.operands.empty()) {
    return error(u"“-”（标准输入）不能与文字一起给出", u"'-' (standard input) cannot go with text",
                 u"-");
  }
  if (!options.files.empty() && (dash || !options.operands.empty())) {
    // Names the offending argument: the dash if there was one, otherwise the first text.
    return error(u"文字不能与 -f 一起给出（标准输入请用 -f -）",
                 u"text cannot go with -f (use -f - for standard input)",
                 dash ? u"-" : std::u16string_view(options.operands.front()));
  }
  return options;
}

// Reports no errors: a missing or unknown name is passed over here and is left for parseOptions to
// reject. The last valid name wins, so "-e gbk -e utf-8" gives UTF-8.
std::optional<Encoding> namedEncoding(std::span<const std::u16string> arguments) {
  std::optional<Encoding> named;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string_view argument = arguments[i];
    if (argument == u"--") break;
    std::optional<std::u16string_view> value;
    if (argument == u"-e" || argument == u"--encoding") {
      if (i + 1 < arguments.size()) value = arguments[++i];
    } else if (argument.starts_with(u"--encoding=")) {
      // 11 is the length of "--encoding=".
      value = argument.substr(11);
    } else if (argument.starts_with(u"-e") && !argument.starts_with(u"--")) {
      value = argument.substr(2);
    } else if (argument == u"-f" || argument == u"--file" || argument == u"--from") {
      // Without this step, "-f -egbk", where "-egbk" is a file name, would be read as a choice of
      // encoding.
      ++i;  // a value, whatever it looks like
    }
    if (value) {
      if (const auto encoding = encodingNamed(*value)) named = encoding;
    }
  }
  return named;
}

}  // namespace velorin::cli
