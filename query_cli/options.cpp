#include "query_cli/options.h"

#include <optional>
#include <string_view>

namespace velorin::cli {

namespace {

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

template <std::size_t N>
std::optional<int> lookUp(const Named (&names)[N], std::u16string_view name) {
  for (const Named& named : names) {
    if (named.name == name) return named.value;
  }
  return std::nullopt;
}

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

std::variant<std::vector<Column>, UsageError> parseColumns(std::u16string_view list) {
  std::vector<Column> columns;
  for (;;) {
    const std::size_t comma = list.find(u',');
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
    if (onlyText || argument.size() < 2 || argument[0] != u'-') {
      if (argument == u"-" && !onlyText) {
        dash = true;
      } else {
        options.operands.emplace_back(argument);
      }
      continue;
    }
    const std::size_t equals = argument.find(u'=');
    const std::u16string_view name = argument.substr(0, equals);
    const std::optional<std::u16string_view> value =
        equals == std::u16string_view::npos ? std::nullopt
                                            : std::optional(argument.substr(equals + 1));
    const bool takesValue = name == u"--format" || name == u"--from";
    if (value && !takesValue) return error(u"此选项不带值", u"option takes no value", argument);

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
      auto columns = parseColumns(value.value_or(u"char,unicode,quwei,gb,cp936"));
      if (auto* failure = std::get_if<UsageError>(&columns)) return *failure;
      options.columns = std::move(std::get<std::vector<Column>>(columns));
    } else if (name == u"--from") {
      std::u16string_view form;
      if (value) {
        form = *value;
      } else if (i + 1 < arguments.size()) {
        form = arguments[++i];
      } else {
        return error(u"缺少代码形式", u"missing code form", argument);
      }
      const auto parsed = lookUp(kForms, form);
      if (!parsed) return error(u"未知的代码形式", u"unknown code form", form);
      options.from = static_cast<CodeForm>(*parsed);
      fromGiven = true;
    } else {
      return error(u"未知的选项", u"unknown option", argument);
    }
  }
  if (options.help || options.version) return options;
  if (options.all && !formatGiven) {
    return error(u"此选项只用于表格", u"option needs --format", u"--all");
  }
  if (fromGiven && !options.reverse) {
    return error(u"此选项只用于 --reverse", u"option needs --reverse", u"--from");
  }
  if (dash && !options.operands.empty()) {
    return error(u"“-”（标准输入）不能与文字一起给出", u"'-' (standard input) cannot go with text",
                 u"-");
  }
  return options;
}

}  // namespace velorin::cli
