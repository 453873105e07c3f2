/*
 * Returns the text writeEntry leaves in a stack buffer, empty when its end pointer has not moved.
 */
#include "conversion/entry.h"

namespace velorin {

std::u16string entry(char16_t ch) {
  char16_t buffer[kMaxEntryLength];
  const char16_t* const end = writeEntry(ch, buffer);
  return std::u16string(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace velorin
