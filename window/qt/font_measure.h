#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "window/box/advance_cache.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

// What a box's model asks of the font: the advance of one character. A single unit goes
// through the overload that skips shaping, many times faster, and a large paste asks for
// thousands. `controlsAsSpaces`: the box draws control characters as spaces.
inline box::AdvanceCache::Measure measureIn(const QFont& font, bool controlsAsSpaces = false) {
  return [metrics = QFontMetricsF(font), controlsAsSpaces](std::u16string_view character) {
    if (character.size() != 1) return metrics.horizontalAdvance(viewOf(character));
    const char16_t unit = character[0];
    const bool control = unit < 0x20 || unit == 0x7F;
    return metrics.horizontalAdvance(QChar(controlsAsSpaces && control ? u' ' : unit));
  };
}

}  // namespace velorin::qt
