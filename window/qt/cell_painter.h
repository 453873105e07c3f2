#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "window/box/cell.h"

class QPainter;
class QPalette;

namespace velorin::qt {

// Draws a box's characters, each at the x its model gave it, so that what is drawn and where
// the caret, the hit tests and the wrapping put things agree. Single characters of the box's
// own font go as one glyph run for each colour, with no text engine between; a cluster, a
// character of a fallback font and the preedit are drawn one by one, each whole.
class CellPainter {
 public:
  using Cell = box::Cell;

  void setFont(const QFont& font);
  // One row's cells from `origin`, its top left; the selection in the palette's colours.
  void draw(QPainter& painter, const std::vector<Cell>& cells, QPointF origin, double height,
            double ascent, const QPalette& palette, bool showSelection) const;

 private:
  // The glyph of a basic-plane unit in the box's font, found once; 0 where it has none.
  quint32 glyphOf(char16_t unit) const;

  QFont font_;
  QFont underlined_;
  mutable QRawFont raw_;
  mutable bool rawMade_ = false;
  // By the unit's high byte, a page of 256 made when first needed: a box shows a few scripts.
  mutable std::array<std::unique_ptr<std::array<quint32, 256>>, 256> glyphs_;
};

}  // namespace velorin::qt
