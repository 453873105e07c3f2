#pragma once

#include <string_view>

#include "unicode/utf16.h"
#include "window/box/advance_cache.h"
#include "window/box/text_steps.h"

namespace velorin::testing {

// A stand-in for a font: ideographs and characters beyond the basic plane are 12 pixels
// wide, everything else 6, as in a monospaced CJK face. A cluster is as wide as its first
// character: marks, joiners and selectors add nothing.
inline constexpr double kNarrow = 6;
inline constexpr double kWide = 12;
inline constexpr int kRowHeight = 10;

inline box::AdvanceCache::Measure fixedAdvances() {
  return [](std::u16string_view cluster) {
    const char16_t first = cluster[0];
    return utf16::isHighSurrogate(first) || box::breaksBefore(first) || first == u'\u3000'
               ? kWide
               : kNarrow;
  };
}

}  // namespace velorin::testing
