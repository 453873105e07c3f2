/*
 * Puts the zero before a minus sign too: -31 gives 0-31, 5 gives 05, 54 stays 54.
 */
#include "conversion/h2d.h"

#include "conversion/decimal_text.h"

namespace velorin {

std::u16string h2d(std::u16string_view strHex) {
  const std::int16_t n = h2dValue(strHex);
  std::u16string text = decimalText(n);
  if (n < 10) text.insert(text.begin(), u'0');
  return text;
}

}  // namespace velorin
