// The built program in each encoding it reads and writes: named with -e, and taken from the
// locale when none is named.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program.h"
#include "tests/support/show_text.h"

namespace velorin::testing {
namespace {

// Applied to both the expected and the actual bytes, since output in GBK or GB18030 is not valid
// UTF-8 and would be unreadable in a failure message.
std::string shown(const std::string& bytes) {
  return showBytes(bytes);
}

// Bytes are written as escapes so that the expected values do not depend on this source's own
// encoding. A four-digit code can be checked by hand by taking 0xA0 from each byte: D6 D0 gives 54
// and 48, so 5448, and B9 FA gives 25 and 90, so 2590.
TEST(Encodings, EachEncodingReadsAndWritesItsOwnBytes) {
  const struct {
    // Printed with each failure, since all the cases run in one loop.
    const char* what;
    // The encoding is given as "-e gbk", "-egbk" and "--encoding=gbk" in different cases, so the
    // spellings of the option are covered as well.
    std::vector<std::string> arguments;
    std::string input;
    // Compared in full, so a missing or doubled line fails too. In the tables the first line is
    // the heading, written in the same encoding as the rest.
    std::string out;
  } cases[] = {
      {"gbk: hanzi",
       {"-e", "gbk"},
       "\xD6\xD0\xB9\xFA\r\n\xB0\xA1",
       "\xD6\xD0:5448 \xB9\xFA:2590 \n\xB0\xA1:1601 \n"},
      {"gbk: an extension character", {"--encoding=gbk"}, "\x81\x40", "\x81\x40:0-310-96 \n"},
      {"gbk: 0x80 is the euro sign, which has no entry",
       {"-egbk", "--format=char,unicode", "--all"},
       "\x80",
       "\xD7\xD6\xB7\xFB\tUnicode\n\x80\tU+20AC\n"},
      {"gb18030: two-byte hanzi",
       {"-e", "gb18030"},
       "\xD6\xD0\xB9\xFA",
       "\xD6\xD0:5448 \xB9\xFA:2590 \n"},
      {"gb18030: four-byte codes in and out, in the plane and past it",
       {"-e", "gb18030", "--format=char,unicode", "--all"},
       "\x81\x30\x81\x30\x95\x32\x82\x36\x84\x31\xA4\x39\xE3\x32\x9A\x35",
       "\xD7\xD6\xB7\xFB\tUnicode\n\tU+0080\n\x95\x32\x82\x36\tU+20000\n\x84\x31\xA4\x39\tU+FFFF\n"
       "\xE3\x32\x9A\x35\tU+10FFFF\n"},
      {"gb18030: the euro sign is A2E3",
       {"-e", "gb18030", "--format=char,unicode", "--all"},
       "\xA2\xE3",
       "\xD7\xD6\xB7\xFB\tUnicode\n\xA2\xE3\tU+20AC\n"},
      // U+E7C7 has an entry through code page 936's A8BC; GB18030 writes it in four bytes.
      {"gb18030: an entry whose character takes four bytes",
       {"-e", "gb18030"},
       "\x81\x35\xF4\x37\xA8\xBC",
       "\x81\x35\xF4\x37:0828 \n"},
      {"gb18030: a table, the same row twice",
       {"-e", "gb18030", "--format=char,quwei"},
       "\xD6\xD0\x81\x35\xF4\x37\xD6\xD0",
       "\xD7\xD6\xB7\xFB\t\xC7\xF8\xCE\xBB\xC2\xEB\n\xD6\xD0\t5448\n\x81\x35\xF4\x37\t0828\n\xD6"
       "\xD0\t5448\n"},
      {"utf-8: a byte order mark is dropped",
       {"-e", "utf-8"},
       "\xEF\xBB\xBF\xE4\xB8\xAD",
       "\xE4\xB8\xAD:5448 \n"},
      {"gbk named: a byte order mark is text in it, no mark",
       {"-e", "gbk", "--format=unicode", "--all"},
       "\xEF\xBB\xBF\xD6",
       "Unicode\nU+9518\nU+6050\n"},
  };
  // Each case starts the program afresh. A wrong status prints what the program wrote to its error
  // output, which is usually the quickest clue.
  for (const auto& c : cases) {
    const ProgramRun run = runQuery(c.arguments, c.input);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(shown(run.out), shown(c.out)) << c.what;
  }
}

// The offset counts bytes from 0 and points at the first byte of the faulty sequence, not at the
// byte that broke it. In D6 D0 81 30 81 7F the sequence fails at its last byte, yet offset 2 and
// 0x81 are named, where it began. Input that stops in the middle of a character is reported the
// same way.
TEST(Encodings, InvalidInputIsNamedByItsOffsetInEachEncoding) {
  const struct {
    const char* encoding;
    std::string input;
    // Can be empty even when valid text came first: the "a" in the last case has no entry and so
    // prints nothing.
    std::string out;  // what came before the fault
    std::string message;
  } cases[] = {
      {"utf-8", "\xE4\xB8\xAD\xFF", "\xE4\xB8\xAD:5448 \n",
       "invalid UTF-8 at byte offset 3 of standard input: 0xFF"},
      {"gb18030", "\xD6\xD0\xFF", "\xD6\xD0:5448 \n",
       "invalid GB18030 at byte offset 2 of standard input: 0xFF"},
      {"gbk", "\xD6\xD0\n\x81\x7F", "\xD6\xD0:5448 \n",
       "invalid GBK at byte offset 3 of standard input: 0x81"},
      {"gbk", "\xD6\xD0\xB9", "\xD6\xD0:5448 \n",
       "invalid GBK at byte offset 2 of standard input: 0xB9"},
      {"gb18030", "\x80", "", "invalid GB18030 at byte offset 0 of standard input: 0x80"},
      {"gb18030", "\xD6\xD0\x81\x30\x81", "\xD6\xD0:5448 \n",
       "invalid GB18030 at byte offset 2 of standard input: 0x81"},
      {"gb18030", "\xD6\xD0\x81\x30\x81\x7F", "\xD6\xD0:5448 \n",
       "invalid GB18030 at byte offset 2 of standard input: 0x81"},
      // The codes after U+FFFF's and after U+10FFFF's belong to no character.
      {"gb18030", "\x84\x31\xA5\x30", "",
       "invalid GB18030 at byte offset 0 of standard input: 0x84"},
      {"gb18030", "a\xE3\x32\x9A\x36", "",
       "invalid GB18030 at byte offset 1 of standard input: 0xE3"},
  };
  // Status 2 is expected along with the results for the text before the fault, so output already
  // made is kept and not dropped.
  for (const auto& c : cases) {
    const ProgramRun run = runQuery({"-e", c.encoding}, c.input);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(shown(run.out), shown(c.out)) << c.message;
    // Searched for and not compared whole, since the error output may hold more than this part.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The first argument of runQueryIn() is the locale, then come the arguments and, where given,
// standard input. No encoding is named except in the last check.
TEST(Encodings, TheLocaleChoosesWhenNoneIsNamed) {
  // Text, arguments, help and messages all in the locale's character set.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GBK", {}, "\xD6\xD0").out), shown("\xD6\xD0:5448 \n"));
  // The same two bytes as an argument, which must be decoded by the locale just as standard input
  // is.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GBK", {"\xD6\xD0"}).out), shown("\xD6\xD0:5448 \n"));
  // The four-byte character has no entry and is passed over without --all, so 啊 alone is printed.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GB18030", {}, "\x95\x32\x82\x36\xB0\xA1").out),
            shown("\xB0\xA1:1601 \n"));
  // With --all the same character is listed, and it goes out in the four bytes it came in.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GB18030", {"--format=char", "--all"}, "\x95\x32\x82\x36").out),
            shown("\xD7\xD6\xB7\xFB\n\x95\x32\x82\x36\n"));
  // 中 takes three bytes here and two in GBK, but the code found is the same.
  EXPECT_EQ(shown(runQueryIn("zh_CN.UTF-8", {}, "\xE4\xB8\xAD").out),
            shown("\xE4\xB8\xAD:5448 \n"));
  // Any other character set reads and writes UTF-8.
  EXPECT_EQ(shown(runQueryIn("C", {}, "\xE4\xB8\xAD").out), shown("\xE4\xB8\xAD:5448 \n"));
  // A byte order mark means UTF-8 whatever the locale; a character GBK lacks is written as
  // '?', one for a surrogate pair.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GBK", {}, "\xEF\xBB\xBF\xE4\xB8\xAD").out),
            shown("\xD6\xD0:5448 \n"));
  // The input is U+1F600 and then U+20AC in UTF-8. GBK cannot write the first, so it becomes a
  // single '?', while the second has the one-byte form 0x80. The Unicode column still names both
  // exactly.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GBK", {"--format=char,unicode", "--all"},
                             "\xEF\xBB\xBF\xF0\x9F\x98\x80\xE2\x82\xAC")
                      .out),
            shown("\xD7\xD6\xB7\xFB\tUnicode\n?\tU+1F600\n\x80\tU+20AC\n"));

  // Two searches are needed: the first shows that the help is in GB18030, the second that the
  // UTF-8 bytes of 用 are not there as well.
  const ProgramRun help = runQueryIn("zh_CN.GB18030", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\xD3\xC3\xB7\xA8"), std::string::npos);  // 用法
  EXPECT_EQ(help.out.find("\xE7\x94\xA8"), std::string::npos);      // not as UTF-8

  // 0x81 opens a two-byte character and 0x20 cannot finish it, so the fault is at 2, after the two
  // bytes of 中. Arguments are counted from 1.
  const ProgramRun wrong = runQueryIn("zh_CN.GBK", {"\xD6\xD0\x81\x20"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("invalid GBK at byte offset 2 of argument 1: 0x81"), std::string::npos)
      << wrong.err;
  // -e names the encoding of the arguments too.
  EXPECT_EQ(shown(runQueryIn("zh_CN.UTF-8", {"-e", "gbk", "\xD6\xD0"}).out),
            shown("\xD6\xD0:5448 \n"));
}

// Gives each test a directory of its own and removes it afterwards. Paths recorded in written_ are
// what TearDown() deletes, so anything a test creates there has to be listed.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() overwrites the X's with the name it chose, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/velorin-query-files-XXXXXX";
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without its
    // directory.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  // The files go first, because a directory can be removed only once it is empty.
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
    std::remove(directory_.c_str());
  }
  // Writes the bytes as given and returns the full path. The stream is a temporary, so it is
  // flushed and closed at the end of that statement, before any program is started to read the
  // file.
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = directory_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    written_.push_back(path);
    return path;
  }
  std::string directory_;
  // A test may add a path itself when something other than file() creates the file.
  std::vector<std::string> written_;
};

// Failures differ in weight: a file that cannot be opened or read is reported and the rest still
// run, ending with status 1, while invalid text stops the run with status 2.
TEST_F(Files, EachFilesLinesInOrderAndTheMissingOnesNamed) {
  const std::string first = file("字表.txt", "中国\n啊");  // the last line without its end
  const std::string second = file("gbk.txt", "\xD6\xD0");
  const std::string missing = directory_ + "/none.txt";
  // Uses the different spellings of the option in one run, names one file twice, and puts standard
  // input in the middle as "-".
  const ProgramRun run = runQuery(
      {"-f", first, "--file", missing, "-f", "-", "--file=" + directory_, "-f" + first}, "国\n");
  EXPECT_EQ(run.status, 1);
  // The 啊 that ends the first file has no line end, yet it must not run together with the 国 from
  // standard input. The two failed files leave no gap.
  EXPECT_EQ(run.out, "中:5448 国:2590 \n啊:1601 \n国:2590 \n中:5448 国:2590 \n啊:1601 \n");
  const std::string messages[] = {
      "velorin-query: 无法打开文件“" + missing + "” (cannot open " + missing +
          "): No such file or directory\n",
      "velorin-query: 无法读取文件“" + directory_ + "” (cannot read " + directory_ +
          "): Is a directory\n",
  };
  // An exact match: the messages come in the order of the arguments, and nothing else is written.
  // The directory gets the "read" message, not the "open" one.
  EXPECT_EQ(run.err, messages[0] + messages[1]);

  // Each file in the encoding named, or with its own byte order mark.
  const std::string marked = file("marked.txt", "\xEF\xBB\xBF\xE4\xB8\xAD");
  // The first file is read as GBK from the locale and the second as UTF-8 from its mark, but both
  // results are written in GBK.
  EXPECT_EQ(shown(runQueryIn("zh_CN.GBK", {"-f", second, "-f", marked}).out),
            shown("\xD6\xD0:5448 \n\xD6\xD0:5448 \n"));
  // Lines counted in each file, and the file named.
  const std::string codes = file("codes.txt", "5448\n9999\n");
  const ProgramRun reverse = runQuery({"--reverse", "-f", codes});
  EXPECT_EQ(reverse.status, 2);
  EXPECT_NE(reverse.err.find("line 2 of " + codes + ": “9999”"), std::string::npos) << reverse.err;
  // Invalid input in a file ends the run there: nothing after the fault.
  const std::string bad = file("bad.txt", "中\xFF");
  // 中 takes three bytes in UTF-8, which puts the bad byte at offset 3. The second file is valid
  // and would have printed 国 and 啊, so their absence shows that it was not processed.
  const ProgramRun invalid = runQuery({"-f", bad, "-f", first});
  EXPECT_EQ(invalid.status, 2);
  EXPECT_EQ(invalid.out, "中:5448 \n");
  EXPECT_NE(invalid.err.find("invalid UTF-8 at byte offset 3 of " + bad + ": 0xFF"),
            std::string::npos)
      << invalid.err;
}

// A directory can be opened as standard input by the shell, but reading from it fails, which gives
// a read error without any special device.
TEST_F(Files, StandardInputThatCannotBeReadGivesTheSystemsReason) {
  const std::string err = directory_ + "/err";
  // The shell creates this file, not file(), so it is recorded by hand. Left behind, it would keep
  // the directory from being removed.
  written_.push_back(err);
  const std::string command = "'" VELORIN_QUERY_PROGRAM "' < '" + directory_ + "' 2> '" + err + "'";
  const int status = std::system(command.c_str());
  // std::system() returns a wait status and not the exit code itself: on Linux an exit with 1
  // arrives as 256, so the macros are needed to take it apart.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::ifstream file(err);
  // The extra parentheses round the first argument keep the line from being parsed as a function
  // declaration.
  const std::string message((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(message,
            "velorin-query: 无法读取标准输入 (cannot read standard input): Is a directory\n");
}

// The path itself is the text looked up. Its ASCII part has no entries, so 中 and 国 from the file's
// name are the whole result; the 啊 inside the file would appear if it had been opened.
TEST_F(Files, TextThatNamesAFileIsStillTextWithANote) {
  const std::string path = file("中国", "啊");
  const ProgramRun run = runQuery({path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "中:5448 国:2590 \n");
  const std::string note = "note: '" + path +
                           "' names a file but is looked up as text; to read "
                           "the file, use -f " +
                           path;
  EXPECT_NE(run.err.find(note), std::string::npos) << run.err;
  // The first newline is also the last character, so the note is one complete line and nothing
  // follows it.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  // Text that names nothing, or a folder, gets no note.
  EXPECT_EQ(runQuery({directory_ + "/none"}).err, "");
  // The directory does exist, so this shows that existing is not enough for a note.
  EXPECT_EQ(runQuery({directory_}).err, "");
}

}  // namespace
}  // namespace velorin::testing
