#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "window/box/advance_cache.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

// A box that keeps control characters shows each as a space (CR LF as two).
inline QString controlsAsSpaces(std::u16string_view cluster) {
  const auto control = [](char16_t unit) { return unit < 0x20 || unit == 0x7F; };
  if (std::none_of(cluster.begin(), cluster.end(), control)) return viewOf(cluster);
  QString shown = copyOf(cluster);
  for (QChar& c : shown)
    if (control(c.unicode())) c = u' ';
  return shown;
}

// Where Qt's text engine ends the grapheme cluster that begins `text`.
inline std::size_t graphemeLength(std::u16string_view text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, viewOf(text));
  const qsizetype end = finder.toNextBoundary();
  return end > 0 ? static_cast<std::size_t>(end) : text.size();
}

// What a box's model asks of the font: the advance of one cluster, and where clusters end.
// A single unit goes through the overload that skips shaping, many times faster, and a large
// paste asks for thousands; a cluster of several is shaped, so that its marks add what the
// font gives them. `spaced`: the box draws control characters as spaces.
inline box::AdvanceCache::Measure measureIn(const QFont& font, bool spaced = false) {
  const auto advance = [metrics = QFontMetricsF(font), spaced](std::u16string_view cluster) {
    if (cluster.size() != 1)
      return metrics.horizontalAdvance(spaced ? controlsAsSpaces(cluster) : viewOf(cluster));
    const char16_t unit = cluster[0];
    const bool control = unit < 0x20 || unit == 0x7F;
    return metrics.horizontalAdvance(QChar(spaced && control ? u' ' : unit));
  };
  return box::AdvanceCache::Measure(advance, graphemeLength);
}

}  // namespace velorin::qt
