// The built program, run as a shell runs it, against the window's own result for the same
// input and against ICU for the code page.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "memory_window.h"
#include "program.h"
#include "velorin/version.h"

namespace velorin::testing {
namespace {

// A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair takes four for its two
// units, so three bytes a unit plus a terminator always fit. A lone surrogate becomes U+FFFD
// instead of failing.
std::string utf8(std::u16string_view text) {
  std::string bytes(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// Splits at LF only, so a CR stays at the end of its line. A final LF opens no further line:
// "a\n\nb\n" gives three entries, the middle one empty.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Keeps empty cells, trailing ones included, so a row without codes such as "a\tU+0061\t\t\t"
// still gives five cells to compare with the five columns.
std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = row.find('\t', from);
    // For the last cell `tab` is npos, so the count is huge and substr stops at the end of the
    // row. The cell must be pushed before the test for npos, or it would be lost.
    cells.push_back(row.substr(from, tab - from));
    if (tab == std::string::npos) return cells;
    from = tab + 1;
  }
}

// What the window puts on top of its results box for `input`, with LF for its CR LF; an
// empty line when it adds none.
std::string windowLine(std::u16string_view input) {
  // A new form for each call, so no line from an earlier query is in the box and the text can be
  // taken whole.
  MemoryForm form;
  form.pressEnter(input);
  std::u16string line = form.window.box(TextBox::Text2).text;
  // Cuts the two units of CR LF. The check for an empty box comes first because size() - 2 would
  // wrap round on an empty string.
  if (!line.empty()) line.resize(line.size() - 2);
  std::string text = utf8(line);
  text += '\n';
  return text;
}

// Shared by the command line and standard input tests. The latter writes each case as one line of
// input, so a case must not contain a line break. Surrogates appear in pairs only, because utf8()
// would turn a lone one into U+FFFD and the program would get another text than the window.
const std::u16string_view kWindowCases[] = {
    u"中国",
    u" 中 a国 ",
    u"   ",
    u"abc 123",
    u"\u3000中\u3000",
    u"丂\u4E04\u9FA5",
    u"\uE000\uE4C5\uE5E5",  // user-defined areas, the last one a PUA unit outside the code page
    u"€100",
    u"笑\U0001F600脸\U00020000",
    u"，。、“”《》",
    u"盃\u00B7\u00A4",
    u"Ｆｕｌｌ-width ＡＢＣ",
};

TEST(Program, PrintsTheWindowsLineForTextOnTheCommandLine) {
  for (const std::u16string_view input : kWindowCases) {
    const ProgramRun run = runQuery({utf8(input)});
    EXPECT_EQ(run.status, 0) << utf8(input);
    EXPECT_EQ(run.out, windowLine(input)) << utf8(input);
    EXPECT_EQ(run.err, "");
  }
  // Several arguments are one query, as if typed with spaces between them; an empty one is a
  // query without entries, one line like any other.
  EXPECT_EQ(runQuery({"中", "国"}).out, windowLine(u"中 国"));
  EXPECT_EQ(runQuery({""}).out, "\n");
  // In reverse, an empty argument is held to the same output as a blank one.
  EXPECT_EQ(runQuery({"--reverse", ""}).out, runQuery({"--reverse", " "}).out);
}

TEST(Program, PrintsTheWindowsLineForEveryLineOfStandardInput) {
  std::string expected;
  for (const std::string_view ending : {"\n", "\r\n"}) {
    std::string input;
    // Both line endings must lead to the same output, so the expected text is built afresh for
    // each and has LF only.
    expected.clear();
    for (const std::u16string_view line : kWindowCases) {
      input += utf8(line);
      input += ending;
      expected += windowLine(line);
    }
    const ProgramRun run = runQuery({}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected) << "lines ending in " << (ending.size() == 1 ? "LF" : "CR LF");
    // A lone "-" reads standard input just as no argument does.
    EXPECT_EQ(runQuery({"-"}, input).out, expected);
  }
  // The last line needs no line end; an empty input gives no line; a byte order mark is dropped.
  EXPECT_EQ(runQuery({}, "啊\n中").out, "啊:1601 \n中:5448 \n");
  EXPECT_EQ(runQuery({}, "").out, "");
  EXPECT_EQ(runQuery({}, "\xEF\xBB\xBF中").out, "中:5448 \n");
  // With --all a character without a code gets a row too, so a byte order mark that was kept would
  // show up here as a row of its own.
  EXPECT_EQ(runQuery({"--format=char", "--all"}, "\xEF\xBB\xBF中").out, "字符\n中\n");
}

// The bytes are held as unsigned, so that shifting and subtracting them does not meet the sign of
// a plain char.
struct IcuCode {
  std::string character;  // UTF-8
  char16_t unit;
  unsigned lead;
  unsigned trail;
};

// Every two-byte code of ICU's windows-936-2000 that also encodes back, worked out here from
// the bytes, not from the program's table.
std::vector<IcuCode> icuTwoByteCodes() {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* const converter = ucnv_open("windows-936-2000", &status);
  EXPECT_TRUE(U_SUCCESS(status));
  // Without fallbacks the way back takes exact mappings only, so a character that merely resembles
  // the one asked for does not count as encoding back.
  ucnv_setFallback(converter, false);
  std::vector<IcuCode> codes;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      UChar units[4];
      // ICU functions return at once when the status passed in already holds a failure. One bad
      // pair would therefore make all later ones fail if this were not cleared before each
      // conversion.
      status = U_ZERO_ERROR;
      ucnv_reset(converter);
      const int32_t count = ucnv_toUChars(converter, units, 4, bytes, 2, &status);
      if (U_FAILURE(status) || count != 1) continue;
      char back[8];
      status = U_ZERO_ERROR;
      ucnv_reset(converter);
      const int32_t length = ucnv_fromUChars(converter, back, sizeof back, units, 1, &status);
      // By default ICU turns undefined bytes into U+FFFD without reporting a failure, so a
      // successful decode proves little. Comparing the bytes after the way back drops such pairs,
      // and also those whose character encodes to a different code.
      if (U_FAILURE(status) || length != 2 || back[0] != bytes[0] || back[1] != bytes[1]) continue;
      codes.push_back({utf8(std::u16string_view(units, 1)), units[0], lead, trail});
    }
  }
  ucnv_close(converter);
  return codes;
}

// Writes one byte as its distance from 160 (0xA0), with a "0" in front when that is below ten.
// 0xD6 gives 54 and 0xA1 gives 01. Bytes below 0xA0 go negative and keep the "0": 0x81 gives
// "0-31" and 0x40 gives "0-96", so code 8140 reads "0-310-96".
std::string halfText(unsigned byte) {
  const int n = static_cast<int>(byte) - 160;
  std::string text = n < 10 ? "0" : "";
  text += std::to_string(n);
  return text;
}

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

TEST(Program, TableRowsAgreeWithIcuForEveryTwoByteCode) {
  const std::vector<IcuCode> codes = icuTwoByteCodes();
  // The fixed count keeps the loop below from passing on a short or empty list, for instance if
  // the converter lacked part of the table.
  ASSERT_EQ(codes.size(), 23940u);
  std::string input;
  // The characters follow each other without line ends, so the run gives one header and then one
  // row for each code in the same order. Row i + 1 belongs to code i.
  for (const IcuCode& code : codes) input += code.character;
  const ProgramRun run = runQuery({"--format"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> rows = linesOf(run.out);
  ASSERT_EQ(rows.size(), codes.size() + 1);
  EXPECT_EQ(rows[0], "字符\tUnicode\t区位码\t国标码\t机内码");
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const IcuCode& code = codes[i];
    // The 国标码 column is filled only when both bytes are at least 0xA1. D6D0 gives 5650, each byte
    // less 0x80, while 8140 leaves the cell empty.
    const bool inGrid = code.lead >= 0xA1 && code.trail >= 0xA1;
    const std::vector<std::string> expected = {
        code.character, "U+" + hex(code.unit), halfText(code.lead).append(halfText(code.trail)),
        inGrid ? hex((code.lead - 0x80) << 8 | (code.trail - 0x80)) : "",
        hex(code.lead << 8 | code.trail)};
    ASSERT_EQ(cellsOf(rows[i + 1]), expected) << "row " << i + 1 << ": " << rows[i + 1];
  }
}

TEST(Program, EveryCodeLeadsBackToItsCharacterInEachForm) {
  const std::vector<IcuCode> codes = icuTwoByteCodes();
  ASSERT_EQ(codes.size(), 23940u);
  // Pairs each value of --from with the function that writes a code in that form, so that one loop
  // covers them all. The lambdas capture nothing, which lets them convert to plain function
  // pointers.
  const struct {
    const char* from;
    std::string (*write)(const IcuCode&);
  } forms[] = {
      {"quwei", [](const IcuCode& c) { return halfText(c.lead).append(halfText(c.trail)); }},
      {"cp936", [](const IcuCode& c) { return hex(c.lead << 8 | c.trail); }},
      {"gb", [](const IcuCode& c) { return hex((c.lead - 0x80) << 8 | (c.trail - 0x80)); }},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.from);
    std::string input;
    std::vector<const IcuCode*> asked;
    for (const IcuCode& code : codes) {
      // Codes outside the grid have no gb form. Taking 0x80 from a trail byte such as 0x40 would
      // wrap the unsigned value and write nonsense.
      if (std::string(form.from) == "gb" && (code.lead < 0xA1 || code.trail < 0xA1)) continue;
      input += form.write(code);
      input += '\n';
      // Remembers which codes were really written, as the gb form skips some and output line i can
      // then no longer be matched with codes[i]. The pointers hold because `codes` is not changed
      // after this.
      asked.push_back(&code);
    }
    const ProgramRun run = runQuery({"--reverse", "--from", form.from}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
      ASSERT_EQ(lines[i], asked[i]->character) << form.write(*asked[i]);
    }
  }
}

TEST(Program, ReverseReadsWordsAndLinesAndNamesTheFirstCodeNoCharacterHas) {
  EXPECT_EQ(runQuery({"--reverse", "5448 2590", "0-310-96"}).out, "中国丂\n");
  // A tab parts codes as a space does, CR LF ends a line like LF, and an empty line stays an empty
  // line in the output.
  EXPECT_EQ(runQuery({"--reverse"}, "5448\t2590\n\n1601\r\n").out, "中国\n\n啊\n");
  EXPECT_EQ(runQuery({"--reverse", "--format=char,cp936", "5448"}).out, "字符\t机内码\n中\tD6D0\n");

  // `out` is what must still be printed ahead of the bad code, closed with a line end, and `named`
  // is a part of the message. A bad code at the very start leaves the output empty. The last case
  // has 21 letters, of which the message quotes 16 and an ellipsis.
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string named;
  } cases[] = {
      {{"--reverse", "5448", "9999"}, "", "中\n", "“9999”"},
      {{"--reverse"}, "5448\n2590 0-0501\n", "中\n国\n", "第 2 行：“0-0501”"},
      {{"--reverse", "--from", "gb"}, "2020\n", "", "line 1 of standard input: “2020”"},
      {{"--reverse", "--from", "cp936", "D6D0", "ABCDEFGHIJKLMNOPQRSTU"},
       "",
       "中\n",
       "“ABCDEFGHIJKLMNOP…”"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runQuery(c.arguments, c.input);
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_EQ(run.out, c.out) << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

TEST(Program, AllListsEveryCharacterWithEmptyCodesWhereThereAreNone) {
  // The tab in the input gets a row with an empty character cell, since writing it out would shift
  // the columns. The closing CR LF gives no row, and the emoji gives one row although it is two
  // UTF-16 units.
  const ProgramRun run = runQuery({"--format", "--all"}, "a中\t€\U0001F600丂\r\n");
  EXPECT_EQ(run.out,
            "字符\tUnicode\t区位码\t国标码\t机内码\n"
            "a\tU+0061\t\t\t\n"
            "中\tU+4E2D\t5448\t5650\tD6D0\n"
            "\tU+0009\t\t\t\n"
            "€\tU+20AC\t\t\t\n"
            "\U0001F600\tU+1F600\t\t\t\n"
            "丂\tU+4E02\t0-310-96\t\t8140\n");
  // A row of about ten thousand bytes from a single character, so that the length of a row is
  // tested apart from the length of the input.
  std::string manyColumns = "--format=unicode";
  std::string manyCells = "U+56FD";
  for (int i = 0; i < 2000; ++i) {
    manyColumns += ",quwei";
    manyCells += "\t2590";
  }
  EXPECT_EQ(linesOf(runQuery({manyColumns, "国"}).out).at(1), manyCells);
  // Columns come in the order asked for and may repeat. Without --all the letter, which has no
  // code, gets no row.
  EXPECT_EQ(runQuery({"--format=quwei,char,quwei"}, "国a").out,
            "区位码\t字符\t区位码\n2590\t国\t2590\n");
}

TEST(Program, InvalidUtf8IsNamedByItsOffsetAfterEverythingBeforeIt) {
  // The offset is that of the first byte of the bad sequence. 中国 and LF are 7 bytes and 啊 is 3
  // more, so both later faults are at 10, even where the input ends inside the sequence. The
  // entries before it on the same line are still printed and the line is ended.
  const struct {
    const char* where;
    std::string input;
    std::string out;
    std::string offset;
  } cases[] = {
      {"start", "\xFF中国\n", "", "byte offset 0 of standard input: 0xFF"},
      {"middle", "中国\n啊\xC0\xAF啊\n", "中:5448 国:2590 \n啊:1601 \n",
       "byte offset 10 of standard input: 0xC0"},
      {"end", "中国\n啊\xE5\x95", "中:5448 国:2590 \n啊:1601 \n",
       "byte offset 10 of standard input: 0xE5"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runQuery({}, c.input);
    EXPECT_EQ(run.status, 2) << c.where;
    EXPECT_EQ(run.out, c.out) << c.where;
    EXPECT_NE(run.err.find(c.offset), std::string::npos) << c.where << ": " << run.err;
  }
  // On the command line a bad argument stops the query before anything is printed, even for the
  // good argument ahead of it. The offset counts within its own argument: 国 takes three bytes, so
  // the fault is at 3.
  const ProgramRun run = runQuery({"中", "国\xED\xA0\x80"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("第 2 个参数偏移 3 字节处"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("byte offset 3 of argument 2: 0xED"), std::string::npos) << run.err;
}

TEST(Program, HelpVersionAndWrongCommandLines) {
  const ProgramRun help = runQuery({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part :
       {"用法：", "Usage:", "--reverse", "--format", "国标码", "退出状态", "Exit status"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(runQuery({"-h"}).out, help.out);

  const ProgramRun version = runQuery({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "velorin-query " VELORIN_VERSION_STRING "\n" + utf8(VELORIN_COPYRIGHT_UTF16) + "\n");
  // Written out as a literal because the check above uses the same macro as the header and would
  // follow a change of version unnoticed.
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "velorin-query 1.0.1");

  // As coreutils write it: what is wrong, then where to read more; two lines, and between
  // them the valid values where a value was wrong, as argmatch lists them.
  const struct {
    // `lines` counts the whole of standard error, so 8 means two fixed lines and six lines of
    // valid values. `says` may stand in any of them.
    std::vector<std::string> arguments;
    std::size_t lines;
    const char* says;
  } wrong[] = {
      {{"--bogus", "中"}, 2, "unrecognized option '--bogus'"},
      {{"--bogus=1"}, 2, "unrecognized option '--bogus=1'"},
      {{"--encodingx=gbk"}, 2, "unrecognized option '--encodingx=gbk'"},
      {{"--f", "gb"}, 2, "option '--f' is ambiguous; possibilities: '--format' '--from' '--file'"},
      {{"--format=zone"}, 8, "invalid argument 'zone' for '--format'"},
      {{"--all"}, 2, "option needs --format"},
      {{"-e", "klingon"}, 6, "  - 'gb18030', '54936'"},
      {{"-f"}, 2, "missing file name"},
      {{"中", "-f", "x"}, 2, "text cannot go with -f"},
  };
  for (const auto& c : wrong) {
    const ProgramRun run = runQuery(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_EQ(run.out, "") << c.arguments[0];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), c.lines) << run.err;
    EXPECT_EQ(lines[0].rfind("velorin-query: ", 0), 0u) << run.err;
    EXPECT_NE(lines.back().find("Try 'velorin-query --help' for more information."),
              std::string::npos)
        << run.err;
  }

  // Help and version that cannot be written say so.
  for (const char* option : {"--help", "--version"}) {
    // /dev/full can be opened but fails each write with "No space left on device". The status is 1
    // here, against 2 for a wrong command line or input that cannot be read as text or codes.
    const ProgramRun run = runQuery({option}, "", "/dev/full");
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.err.find("cannot write standard output): No space left on device"),
              std::string::npos)
        << run.err;
  }
}

// Columns of a terminal the text takes: two for a wide or full-width character, as East Asian
// terminals show them.
std::size_t columnsOf(const std::string& line) {
  // UTF-8 never has fewer bytes than UTF-16 has units, nor UTF-16 fewer units than code points, so
  // both buffers can take their size from the step before.
  std::u16string units(line.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, line.data(),
                static_cast<int32_t>(line.size()), &status);
  std::u32string points(units.size(), U'\0');
  int32_t count = 0;
  u_strToUTF32(reinterpret_cast<UChar32*>(points.data()), static_cast<int32_t>(points.size()),
               &count, units.data(), length, &status);
  // One check covers both conversions, because the second does nothing when the first has left a
  // failure in `status`.
  EXPECT_TRUE(U_SUCCESS(status)) << line;
  std::size_t columns = 0;
  for (const char32_t c : points.substr(0, static_cast<std::size_t>(count))) {
    const auto width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    columns += width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
  }
  return columns;
}

TEST(Program, HelpFitsAnEightyColumnTerminal) {
  const ProgramRun help = runQuery({"--help"});
  ASSERT_EQ(help.status, 0);
  const std::vector<std::string> lines = linesOf(help.out);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_LE(columnsOf(line), 80u) << line;
  // Checks the measure itself: were wide characters counted as one column, the limit above would
  // let lines through that are too long.
  EXPECT_EQ(columnsOf("中a"), 3u);
}

TEST(Program, LongOptionsShortenAsGetoptTakesThem) {
  // A shortened name is taken when it fits one option only. --rev does, whereas --f fits three and
  // is refused as ambiguous in the test above.
  EXPECT_EQ(runQuery({"--rev", "5448", "2590"}).out, "中国\n");
  EXPECT_EQ(runQuery({"--vers"}).out, runQuery({"--version"}).out);
  // The shortened -e names the encoding of the messages too.
  const ProgramRun gbk = runQuery({"--enc=gbk", "--form=quwei"}, "\xD6\xD0\n");
  EXPECT_EQ(gbk.status, 0) << gbk.err;
  EXPECT_EQ(gbk.out, "\xC7\xF8\xCE\xBB\xC2\xEB\n5448\n");  // 区位码, then 中's code
}

// A file named in another encoding than the locale's, as a zip from Windows leaves it.
TEST(Program, AFileIsOpenedByTheBytesOfItsName) {
  // mkdtemp writes the chosen name over the X's, so this must be an array that can be changed and
  // not a pointer to a literal.
  char directory[] = "/tmp/velorin-query-names-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string gbkName = std::string(directory) + "/\xD6\xD0.txt";  // 中.txt in GBK
  std::FILE* file = std::fopen(gbkName.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("中国\n", file);
  std::fclose(file);

  // The three spellings, a separate argument, --file= and -f with the name attached, must all pass
  // the bytes of the name on unchanged.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-f", gbkName}, {"--file=" + gbkName}, {"-f" + gbkName}}) {
    const ProgramRun run = runQuery(arguments);
    EXPECT_EQ(run.status, 0) << arguments[0] << ": " << run.err;
    EXPECT_EQ(run.out, "中:5448 国:2590 \n") << arguments[0];
  }

  // A name that does not decode is shown with the bytes that did not, beside those that did.
  const ProgramRun missing = runQuery({"-f", std::string(directory) + "/中\xFF\xD6.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("/中\\xFF\\xD6.txt): No such file or directory"), std::string::npos)
      << missing.err;
  // In a GBK locale the same bytes are the name 中.txt, and shown as such.
  const ProgramRun gbk = runQueryIn("zh_CN.GBK", {"-f", std::string(directory) + "/\xD6\xD0-"});
  EXPECT_EQ(gbk.status, 1);
  EXPECT_NE(gbk.err.find("/\xD6\xD0-): "), std::string::npos) << gbk.err;

  // Text on the command line is still text, and must decode.
  const ProgramRun text = runQuery({"\xD6\xD0"});
  EXPECT_EQ(text.status, 2);
  EXPECT_NE(text.err.find("invalid UTF-8 at byte offset 0 of argument 1: 0xD6"), std::string::npos)
      << text.err;
  // The file has to go first, as rmdir removes only an empty directory.
  std::remove(gbkName.c_str());
  rmdir(directory);
}

TEST(Program, AFailedWriteIsAnErrorNotSilence) {
  // A short output, written at the end, and megabytes of it, written while converting.
  std::string large;
  // Seven bytes a line make 1.4 MB of input, and at 19 bytes for each output line about 3.8 MB of
  // output.
  for (int i = 0; i < 200000; ++i) large += "中国\n";
  for (const std::string& input : {std::string(), large}) {
    // The empty string in the list stands for the short case and is replaced by 中国 here, since
    // empty input would print nothing and so have no write to fail.
    const ProgramRun run = runQuery({}, input.empty() ? "中国" : input, "/dev/full");
    EXPECT_EQ(run.status, 1) << input.size() << " bytes in";
    EXPECT_NE(run.err.find("cannot write standard output): No space left on device"),
              std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace velorin::testing
