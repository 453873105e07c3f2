#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "window/box/advance_cache.h"

namespace velorin::win32 {

inline bool isControlUnit(char16_t unit) {
  return unit < 0x20 || unit == 0x7F;
}

inline wchar_t shownUnit(char16_t unit, bool controlsAsSpaces) {
  return controlsAsSpaces && isControlUnit(unit) ? L' ' : static_cast<wchar_t>(unit);
}

// What a box draws for a cluster: a line break and any other control character show as
// spaces (CR LF as two), and stay in the text. `controlsAsSpaces` false: as it stands.
std::wstring shownText(std::u16string_view cluster, bool controlsAsSpaces);

// Where Uniscribe ends the grapheme cluster that begins `text`: at the first character stop
// after it. A control character stands alone, which not every engine says.
std::size_t clusterLength(std::u16string_view text);

// What a box's model asks of the font selected into `dc`: the advance of one cluster as the
// cell painter draws it, and where clusters end. `dc` must outlive the measure and keep its
// font; a new font needs a new measure.
box::AdvanceCache::Measure measureIn(HDC dc, bool controlsAsSpaces);

}  // namespace velorin::win32
