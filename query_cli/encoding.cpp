#include "query_cli/encoding.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace velorin::cli {

namespace {

// The name as compared: lower case, without '-' and '_'.
std::u16string folded(std::u16string_view name) {
  std::u16string key;
  for (char16_t c : name) {
    if (c == u'-' || c == u'_') continue;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    key += c;
  }
  return key;
}

}  // namespace

std::optional<Encoding> encodingNamed(std::u16string_view name) noexcept {
  const std::u16string key = folded(name);
  for (const EncodingName& known : kEncodingNames) {
    if (folded(known.name) == key) return known.encoding;
  }
  return std::nullopt;
}

std::u16string_view nameOf(Encoding encoding) noexcept {
  switch (encoding) {
    case Encoding::Utf8:
      return u"UTF-8";
    case Encoding::Gbk:
      return u"GBK";
    case Encoding::Gb18030:
      break;
  }
  return u"GB18030";
}

#ifdef _WIN32

namespace {

std::optional<Encoding> ofCodePage(unsigned codePage) noexcept {
  switch (codePage) {
    case 65001:
      return Encoding::Utf8;
    case 936:
      return Encoding::Gbk;
    case 54936:
      return Encoding::Gb18030;
    default:
      return std::nullopt;
  }
}

}  // namespace

Encoding defaultEncoding(bool input) noexcept {
  const UINT console = input ? GetConsoleCP() : GetConsoleOutputCP();
  // Without a console (a program started from a service or a GUI) the system's ANSI code page
  // is what its files are in.
  return ofCodePage(console != 0 ? console : GetACP()).value_or(Encoding::Utf8);
}

#else

Encoding defaultEncoding(bool) noexcept {
  // main() has set the locale from the environment.
  const char* const codeset = nl_langinfo(CODESET);
  std::u16string name;
  for (const char* p = codeset; p != nullptr && *p != '\0'; ++p) {
    name += static_cast<char16_t>(static_cast<unsigned char>(*p));
  }
  if (const auto encoding = encodingNamed(name)) return *encoding;
  return Encoding::Utf8;
}

#endif

}  // namespace velorin::cli
