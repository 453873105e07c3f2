/*
 * Words the program's notes and error messages, each in Chinese with the English in parentheses
 * after it. A source of input is first named in both languages as a SourceName, which the message
 * functions then set into their sentences. Nothing is written here: the caller gets a finished
 * text, line feed included, and chooses the stream.
 */
#include "query_cli/messages.h"

#include <initializer_list>

#include "conversion/decimal_text.h"
#include "query_cli/file_names.h"
#include "query_cli/help.h"

namespace velorin::cli {

namespace {

// Appending piece by piece rather than chains of operator+, which GCC 12 at -O3 warns about
// in its own headers (-Wrestrict, a false alarm).
std::u16string joined(std::initializer_list<std::u16string_view> pieces) {
  std::u16string text;
  for (const std::u16string_view piece : pieces) text += piece;
  return text;
}

// `n` must stay below 2^63, since the cast would make a greater value negative.
std::u16string numberText(std::uint64_t n) {
  return decimalText(static_cast<std::int64_t>(n));
}

// Two digits in every case: 0xD6 splits into 13 and 6, and 0x0A keeps its zero.
std::u16string byteText(unsigned char byte) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return std::u16string{u'0', u'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::u16string line(std::u16string_view chinese, std::u16string_view english) {
  return joined({kProgramName, u": ", chinese, u" (", english, u")\n"});
}

// The reason comes once, after the parenthesis, because it belongs to both languages.
std::u16string lineWithReason(std::u16string_view chinese, std::u16string_view english,
                              std::u16string_view reason) {
  return joined({kProgramName, u": ", chinese, u" (", english, u"): ", reason, u"\n"});
}

}  // namespace

SourceName standardInputName() {
  return {u"标准输入", u"standard input"};
}

// Counted from 1, as main counts: the first argument after the program's name is argument 1.
SourceName argumentName(std::size_t argument) {
  const std::u16string n = numberText(argument);
  return {joined({u"第 ", n, u" 个参数"}), joined({u"argument ", n})};
}

// Goes through shownFileName, so that bytes which did not decode can be read in the message. The
// English form is the bare name, without a word for "file".
SourceName fileName(std::u16string_view name) {
  const std::u16string shown = shownFileName(name);
  return {joined({u"文件“", shown, u"”"}), shown};
}

std::u16string invalidInputMessage(const SourceName& source, Encoding encoding,
                                   const DecodeError& error) {
  const std::u16string offset = numberText(error.offset);
  const std::u16string byte = byteText(error.byte);
  const std::u16string_view name = nameOf(encoding);
  return line(
      joined({source.chinese, u"偏移 ", offset, u" 字节处（", byte, u"）不是有效的 ", name}),
      joined(
          {u"invalid ", name, u" at byte offset ", offset, u" of ", source.english, u": ", byte}));
}

// A `lineNumber` of 0 means the code has no line to point to; `source` is then left out of the
// message.
std::u16string notACodeMessage(CodeForm form, std::u16string_view code, const SourceName& source,
                               std::uint64_t lineNumber) {
  // The words for quwei, which stand unless `form` is one of the two below.
  std::u16string_view chinese = u"区位码";
  std::u16string_view english = u"zone-position code";
  if (form == CodeForm::Guobiao) {
    chinese = u"国标码";
    english = u"GB code (国标码)";
  } else if (form == CodeForm::Cp936) {
    chinese = u"机内码";
    english = u"code page 936 code (机内码)";
  }
  std::u16string where;
  std::u16string whereEnglish;
  if (lineNumber != 0) {
    const std::u16string n = numberText(lineNumber);
    where = joined({source.chinese, u"第 ", n, u" 行："});
    whereEnglish = joined({u"line ", n, u" of ", source.english, u": "});
  }
  // Without a line number both prefixes are empty, and the sentence starts at the quoted code.
  return line(joined({where, u"“", code, u"” 不是存在的", chinese}),
              joined({whereEnglish, u"“", code, u"” is no ", english, u" of any character"}));
}

std::u16string openFailedMessage(const SourceName& source, std::u16string_view reason) {
  return lineWithReason(joined({u"无法打开", source.chinese}),
                        joined({u"cannot open ", source.english}), reason);
}

std::u16string readFailedMessage(const SourceName& source, std::u16string_view reason) {
  return lineWithReason(joined({u"无法读取", source.chinese}),
                        joined({u"cannot read ", source.english}), reason);
}

std::u16string writeFailedMessage(std::u16string_view reason) {
  return lineWithReason(u"无法写入标准输出", u"cannot write standard output", reason);
}

// The argument appears twice: quoted as what was looked up, then bare as what to type after -f.
std::u16string namesAFileNote(std::u16string_view argument) {
  return line(joined({u"注意：“", argument, u"”是一个文件，但按文字查询；要读取该文件，请用 -f ",
                      argument}),
              joined({u"note: '", argument,
                      u"' names a file but is looked up as text; to read the "
                      u"file, use -f ",
                      argument}));
}

// `what` is set in as it comes, with no parentheses added, so it must carry both languages itself
// if both are wanted. The hint supplies the last line feed.
std::u16string usageErrorMessage(std::u16string_view what) {
  return joined({kProgramName, u": ", what, u"\n", usageHint()});
}

}  // namespace velorin::cli
