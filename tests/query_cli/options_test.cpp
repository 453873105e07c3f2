#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query_cli/encoding.h"
#include "query_cli/options.h"
#include "query_cli/reverse_lines.h"
#include "show_text.h"

namespace velorin::cli {
namespace {

// Takes the vector by value so that the tests can pass a braced list.
std::variant<Options, UsageError> parse(std::vector<std::u16string> arguments) {
  return parseOptions(arguments);
}

TEST(Options, TextModesAndColumns) {
  {
    const auto options = std::get<Options>(parse({u"中国", u"你好"}));
    EXPECT_EQ(options.operands, (std::vector<std::u16string>{u"中国", u"你好"}));
    EXPECT_TRUE(options.columns.empty());
    EXPECT_FALSE(options.reverse);
  }
  // No operands and a single "-" both mean standard input.
  EXPECT_TRUE(std::get<Options>(parse({})).readsInput());
  EXPECT_TRUE(std::get<Options>(parse({u"-"})).readsInput());
  {
    // Without "=" the option takes no value: it selects all five columns in this order, and the
    // argument "中" stays text.
    const auto options = std::get<Options>(parse({u"--format", u"--all", u"中"}));
    EXPECT_EQ(options.columns, (std::vector<Column>{Column::Char, Column::Unicode, Column::Quwei,
                                                    Column::Guobiao, Column::Cp936}));
    EXPECT_TRUE(options.all);
  }
  // Columns keep the order in which they are named.
  EXPECT_EQ(std::get<Options>(parse({u"--format=cp936,char"})).columns,
            (std::vector<Column>{Column::Cp936, Column::Char}));
  {
    const auto options = std::get<Options>(parse({u"--reverse", u"--from", u"gb", u"5650"}));
    EXPECT_TRUE(options.reverse);
    EXPECT_EQ(options.from, CodeForm::Guobiao);
    EXPECT_EQ(options.operands, std::vector<std::u16string>{u"5650"});
  }
  EXPECT_EQ(std::get<Options>(parse({u"--reverse", u"--from=cp936"})).from, CodeForm::Cp936);
  // After "--" an argument that looks like an option is text.
  EXPECT_EQ(std::get<Options>(parse({u"--", u"--all", u"-"})).operands,
            (std::vector<std::u16string>{u"--all", u"-"}));
  {
    // Files, each value after its option, "=" or straight after a short one.
    const auto options = std::get<Options>(
        parse({u"-f", u"a.txt", u"--file", u"-", u"--file=b", u"-f-e", u"-egb18030"}));
    // The argument after -f is its value even when it begins with a dash, so "-f-e" names a file
    // "-e" and does not set an encoding.
    EXPECT_EQ(options.files, (std::vector<std::u16string>{u"a.txt", u"-", u"b", u"-e"}));
    EXPECT_TRUE(options.readsInput());
    EXPECT_EQ(options.encoding, Encoding::Gb18030);
  }
  // Names are accepted in capitals, and UTF8 without its hyphen.
  EXPECT_EQ(std::get<Options>(parse({u"--encoding", u"CP936"})).encoding, Encoding::Gbk);
  EXPECT_EQ(std::get<Options>(parse({u"-e", u"UTF8"})).encoding, Encoding::Utf8);
  // Without the option the encoding stays unset, so a caller can tell that none was asked for.
  EXPECT_FALSE(std::get<Options>(parse({})).encoding.has_value());
  // Help wins over an otherwise wrong command line: --all without --format is an error in the next
  // test.
  EXPECT_TRUE(std::get<Options>(parse({u"--help", u"--all"})).help);
  EXPECT_TRUE(std::get<Options>(parse({u"-h"})).help);
  EXPECT_TRUE(std::get<Options>(parse({u"--version"})).version);
}

TEST(Options, WrongCommandLinesNameWhatIsWrong) {
  const struct {
    std::vector<std::u16string> arguments;
    std::u16string_view named;
  } cases[] = {
      {{u"--bogus"}, u"--bogus"},
      {{u"-x", u"中"}, u"-x"},
      {{u"--format=char,zone"}, u"zone"},
      {{u"--format="}, u"未知的列"},
      {{u"--reverse", u"--from", u"hex"}, u"hex"},
      {{u"--reverse", u"--from"}, u"--from"},
      {{u"--from", u"gb", u"5650"}, u"--reverse"},
      {{u"--all", u"中"}, u"--format"},
      {{u"--all=yes"}, u"option '--all' doesn't allow an argument"},
      {{u"--al=yes"}, u"option '--all' doesn't allow an argument"},
      // Unknown is unknown, with a value or without, and a known name inside it changes nothing.
      {{u"--bogus=1"}, u"unrecognized option '--bogus=1'"},
      {{u"--encodingx=gbk"}, u"unrecognized option '--encodingx=gbk'"},
      {{u"--formatx"}, u"unrecognized option '--formatx'"},
      {{u"-hx"}, u"unrecognized option '-hx'"},
      {{u"--f", u"a"}, u"option '--f' is ambiguous; possibilities: '--format' '--from' '--file'"},
      {{u"--f=gb"}, u"option '--f' is ambiguous; possibilities: '--format' '--from' '--file'"},
      {{u"--fo=gb", u"--fx"}, u"unrecognized option '--fx'"},
      {{u"-", u"中"}, u"-"},
      {{u"-e", u"latin1"}, u"invalid argument 'latin1' for '--encoding'"},
      {{u"--encoding"}, u"--encoding"},
      {{u"-f"}, u"-f"},
      {{u"--file="}, u"--file="},
      {{u"中", u"-f", u"a"}, u"中"},
      {{u"-", u"-f", u"a"}, u"-f -"},
  };
  for (const auto& c : cases) {
    const auto result = parseOptions(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << testing::show(c.arguments[0]);
    const std::u16string& message = std::get<UsageError>(result).message;
    EXPECT_NE(message.find(c.named), std::u16string::npos) << testing::show(message);
  }
}

TEST(Options, LongOptionsShortenToAnyPrefixThatNamesNoOther) {
  EXPECT_TRUE(std::get<Options>(parse({u"--rev", u"5448"})).reverse);
  EXPECT_TRUE(std::get<Options>(parse({u"--vers"})).version);
  EXPECT_TRUE(std::get<Options>(parse({u"--h"})).help);
  EXPECT_EQ(std::get<Options>(parse({u"--enc=gbk"})).encoding, Encoding::Gbk);
  EXPECT_EQ(std::get<Options>(parse({u"--e", u"gb18030"})).encoding, Encoding::Gb18030);
  EXPECT_EQ(std::get<Options>(parse({u"--fi", u"a", u"--file=b"})).files,
            (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(std::get<Options>(parse({u"--form=gb", u"--a"})).columns,
            std::vector<Column>{Column::Guobiao});
  EXPECT_EQ(std::get<Options>(parse({u"--rev", u"--fr", u"cp936"})).from, CodeForm::Cp936);
  // A prefix after "--" is text like any other argument.
  EXPECT_EQ(std::get<Options>(parse({u"--", u"--rev"})).operands,
            std::vector<std::u16string>{u"--rev"});
}

TEST(Options, AWrongValueListsTheValidOnesByMeaning) {
  const struct {
    std::vector<std::u16string> arguments;
    std::u16string_view listed;
  } cases[] = {
      {{u"-e", u"klingon"},
       u"未知的编码“klingon” (invalid argument 'klingon' for '--encoding')\n"
       u"有效的参数 (valid arguments are):\n"
       u"  - 'utf-8', 'utf8'\n"
       u"  - 'gbk', 'cp936', '936', 'windows-936', 'gb2312', 'euc-cn'\n"
       u"  - 'gb18030', '54936'"},
      {{u"--reverse", u"--from=hex"},
       u"未知的代码形式“hex” (invalid argument 'hex' for '--from')\n"
       u"有效的参数 (valid arguments are):\n  - 'quwei'\n  - 'gb'\n  - 'cp936'"},
      {{u"--format=char,zone"},
       u"未知的列“zone” (invalid argument 'zone' for '--format')\n"
       u"有效的参数 (valid arguments are):\n"
       u"  - 'char'\n  - 'unicode'\n  - 'quwei'\n  - 'gb'\n  - 'cp936'"},
  };
  for (const auto& c : cases) {
    const auto result = parseOptions(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << testing::show(c.arguments[1]);
    EXPECT_EQ(testing::show(std::get<UsageError>(result).message), testing::show(c.listed));
  }
  // Every name listed is one -e takes.
  for (const EncodingName& known : kEncodingNames) {
    EXPECT_EQ(encodingNamed(known.name), known.encoding) << testing::show(known.name);
  }
}

TEST(Options, FileNamesAreFoundByTheSameGrammar) {
  const std::vector<std::u16string> arguments{u"-f", u"a",  u"--file=b", u"-fc", u"x",  u"--fil",
                                              u"-e", u"-e", u"d",        u"--",  u"-f", u"e"};
  // -f a, --file=b, -fc and --fil -e hold names; -e d is an encoding, and after "--" all is text.
  EXPECT_EQ(fileNameArguments(arguments),
            (std::vector<bool>{false, true, true, true, false, false, true, false, false, false,
                               false, false}));
}

TEST(Options, TheEncodingIsFoundBeforeTheArgumentsAreRead) {
  EXPECT_EQ(namedEncoding(std::vector<std::u16string>{u"x", u"-e", u"gbk"}), Encoding::Gbk);
  EXPECT_EQ(namedEncoding(std::vector<std::u16string>{u"--encoding=gb18030"}), Encoding::Gb18030);
  EXPECT_EQ(namedEncoding(std::vector<std::u16string>{u"-egbk", u"-e", u"utf-8"}), Encoding::Utf8);
  // Values of other options, and text after "--", name no encoding.
  EXPECT_FALSE(namedEncoding(std::vector<std::u16string>{u"-f", u"-egbk"}).has_value());
  EXPECT_FALSE(namedEncoding(std::vector<std::u16string>{u"--", u"-e", u"gbk"}).has_value());
  EXPECT_FALSE(namedEncoding(std::vector<std::u16string>{u"-e", u"latin1"}).has_value());
  EXPECT_EQ(namedEncoding(std::vector<std::u16string>{u"--enc=gbk"}), Encoding::Gbk);
  EXPECT_EQ(namedEncoding(std::vector<std::u16string>{u"--encod", u"gb18030"}), Encoding::Gb18030);
}

// A Quwei code is each byte less 160 in decimal, with a "0" before numbers below ten: D6 D0 is 54
// and 48, while 81 40 is -31 and -96, written 0-310-96. A Guobiao code is each byte less 0x80 in
// hex, so D6 D0 is 5650. That is why 9999 has no character: 99 + 160 is 259, more than a byte
// holds.
TEST(CharacterOfCode, EachFormAndWhatNoCharacterHas) {
  const struct {
    CodeForm form;
    std::u16string_view code;
    // Empty when the text is malformed or its code has no character.
    std::optional<char16_t> character;
  } cases[] = {
      {CodeForm::Quwei, u"5448", u'中'},
      {CodeForm::Quwei, u"0-310-96", u'丂'},
      {CodeForm::Quwei, u"1600", u'盃'},
      {CodeForm::Quwei, u"9999", std::nullopt},
      {CodeForm::Quwei, u"D6D0", std::nullopt},
      {CodeForm::Guobiao, u"5650", u'中'},
      {CodeForm::Guobiao, u"3021", u'啊'},
      {CodeForm::Guobiao, u"2020", std::nullopt},  // 0x20 is below every row and cell
      {CodeForm::Guobiao, u"7F21", std::nullopt},
      {CodeForm::Cp936, u"D6D0", u'中'},
      {CodeForm::Cp936, u"d6d0", u'中'},
      {CodeForm::Cp936, u"8140", u'丂'},
      {CodeForm::Cp936, u"817F", std::nullopt},  // 0x7F is no trail byte
      {CodeForm::Cp936, u"0041", std::nullopt},  // one byte, no two-byte code
      {CodeForm::Cp936, u"D6D", std::nullopt},
      {CodeForm::Cp936, u"D6D0D", std::nullopt},
      {CodeForm::Cp936, u"G6D0", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characterOfCode(c.form, c.code), c.character) << testing::show(c.code);
  }
}

}  // namespace
}  // namespace velorin::cli
