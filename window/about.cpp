/*
 * Builds two UTF-16 strings around the caller's application title and version numbers.
 */
#include "window/about.h"

#include "conversion/decimal_text.h"
#include "velorin/version.h"

namespace velorin {

std::u16string aboutTitle(std::u16string_view appTitle) {
  return u"关于 " + std::u16string(appTitle);
}

// VELORIN_COPYRIGHT_UTF16 must expand to a string literal, since it is joined to the literal
// before it.
std::u16string aboutText(const Version& version) {
  return u"Velorin\r\n\r\n"
         u"这是一个免费软件, 用以查询输入汉字的GB2312-80国标汉字区位码。\r\n"
         u"版本: " +
         decimalText(version.major) + u"." + decimalText(version.minor) + u"." +
         decimalText(version.revision) + u"\r\n" VELORIN_COPYRIGHT_UTF16;
}

}  // namespace velorin
