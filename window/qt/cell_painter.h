#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "window/box/cell.h"
#include "window/box/shaped_run.h"

class QPainter;
class QPalette;

namespace velorin::qt {

// Draws a box's characters, each at the x its model gave it, so that what is drawn and where
// the caret, the hit tests and the wrapping put things agree. Single characters of the box's
// own font go as one glyph run for each colour, with no text engine between; a run the text
// engine shaped is drawn whole, by its own layout; a cluster, a character of a fallback font
// and an unshaped preedit are drawn one by one, each whole.
class CellPainter {
 public:
  using Cell = box::Cell;

  void setFont(const QFont& font);
  // One row's cells from `origin`, its top left; the selection in the palette's colours.
  void draw(QPainter& painter, const std::vector<Cell>& cells, QPointF origin, double height,
            double ascent, const QPalette& palette, bool showSelection,
            std::span<const box::PreeditFormat> preeditFormats = {}) const;

 private:
  // The glyph of a basic-plane unit in the box's font, found once; 0 where it has none.
  quint32 glyphOf(char16_t unit) const;
  // The shaped run that starts at cells[first], drawn once; answers the cell after it.
  std::size_t drawRun(QPainter& painter, const std::vector<Cell>& cells, std::size_t first,
                      QPointF origin, double ascent, const QPalette& palette, bool showSelection,
                      std::span<const box::PreeditFormat> preeditFormats) const;

  QFont font_;
  QFont underlined_;
  mutable QRawFont raw_;
  mutable bool rawMade_ = false;
  // By the unit's high byte, a page of 256 made when first needed: a box shows a few scripts.
  mutable std::array<std::unique_ptr<std::array<quint32, 256>>, 256> glyphs_;
};

}  // namespace velorin::qt
