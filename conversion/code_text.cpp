/*
 * Builds the hexadecimal text from the lowest digit up, so -20319 becomes "B0A1".
 */
#include "conversion/code_text.h"

namespace velorin {

std::u16string codeText(std::int16_t code) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto pattern = static_cast<std::uint16_t>(code);
  std::u16string text;
  // Runs once even for 0, giving "0".
  do {
    text.insert(text.begin(), kDigits[pattern & 0xF]);
    pattern = static_cast<std::uint16_t>(pattern >> 4);
  } while (pattern != 0);
  return text;
}

}  // namespace velorin
