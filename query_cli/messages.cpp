#include "query_cli/messages.h"

#include <initializer_list>

#include "conversion/decimal_text.h"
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

std::u16string numberText(std::uint64_t n) {
  return decimalText(static_cast<std::int64_t>(n));
}

std::u16string byteText(unsigned char byte) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return std::u16string{u'0', u'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::u16string line(std::u16string_view chinese, std::u16string_view english) {
  return joined({kProgramName, u": ", chinese, u" (", english, u")\n"});
}

}  // namespace

std::u16string invalidUtf8Message(std::size_t argument, const Utf8Error& error) {
  const std::u16string offset = numberText(error.offset);
  const std::u16string byte = byteText(error.byte);
  if (argument == 0) {
    return line(joined({u"标准输入偏移 ", offset, u" 字节处（", byte, u"）不是有效的 UTF-8"}),
                joined({u"invalid UTF-8 at byte offset ", offset, u" of standard input: ", byte}));
  }
  const std::u16string n = numberText(argument);
  return line(
      joined({u"第 ", n, u" 个参数偏移 ", offset, u" 字节处（", byte, u"）不是有效的 UTF-8"}),
      joined({u"invalid UTF-8 at byte offset ", offset, u" of argument ", n, u": ", byte}));
}

std::u16string notACodeMessage(CodeForm form, std::u16string_view code, std::uint64_t lineNumber) {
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
    where = joined({u"标准输入第 ", n, u" 行："});
    whereEnglish = joined({u"line ", n, u" of standard input: "});
  }
  return line(joined({where, u"“", code, u"” 不是存在的", chinese}),
              joined({whereEnglish, u"“", code, u"” is no ", english, u" of any character"}));
}

std::u16string readFailedMessage() {
  return line(u"无法读取标准输入", u"cannot read standard input");
}

std::u16string writeFailedMessage() {
  return line(u"无法写入标准输出", u"cannot write standard output");
}

std::u16string usageErrorMessage(std::u16string_view what) {
  return joined({kProgramName, u": ", what, u"\n", usageText()});
}

}  // namespace velorin::cli
