#include "window/qt/cell_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <optional>

#include "window/qt/font_measure.h"
#include "window/qt/shaped_text.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// A line shows line breaks and other control characters as spaces, and keeps them; a
// cluster is drawn whole, so that the font engine places its marks.
QString shownCharacter(std::u16string_view cluster) {
  return controlsAsSpaces(cluster);
}

}  // namespace

void CellPainter::setFont(const QFont& font) {
  font_ = font;
  underlined_ = font;
  underlined_.setUnderline(true);
  rawMade_ = false;
  for (auto& page : glyphs_) page.reset();
}

quint32 CellPainter::glyphOf(char16_t unit) const {
  constexpr quint32 kUnknown = 0xFFFFFFFF;
  if (!rawMade_) {
    raw_ = QRawFont::fromFont(font_);
    rawMade_ = true;
  }
  auto& page = glyphs_[unit >> 8];
  if (!page) {
    page = std::make_unique<std::array<quint32, 256>>();
    page->fill(kUnknown);
  }
  quint32& glyph = (*page)[unit & 0xFF];
  if (glyph == kUnknown) {
    const bool control = unit < 0x20 || unit == 0x7F;
    const QChar character(control ? u' ' : unit);
    int count = 1;
    if (!raw_.isValid() || character.isSurrogate() ||
        !raw_.glyphIndexesForChars(&character, 1, &glyph, &count) || count != 1) {
      glyph = 0;
    }
  }
  return glyph;
}

void CellPainter::draw(QPainter& painter, const std::vector<Cell>& cells, QPointF origin,
                       double height, double ascent, const QPalette& palette, bool showSelection,
                       std::span<const box::PreeditFormat> preeditFormats) const {
  // Single characters of the box's font go in one glyph run for each colour, each at the
  // model's x; the rest (a cluster, a fallback font's character, the preedit) one by one.
  QList<quint32> glyphs[2];
  QList<QPointF> positions[2];
  for (QList<quint32>& list : glyphs) list.reserve(static_cast<qsizetype>(cells.size()));
  for (QList<QPointF>& list : positions) list.reserve(static_cast<qsizetype>(cells.size()));
  const QColor colours[2] = {palette.color(QPalette::Text),
                             palette.color(QPalette::HighlightedText)};
  // The selection's background as one rectangle for each run of selected cells.
  std::optional<QRectF> highlight;
  const auto fillHighlight = [&] {
    if (highlight) painter.fillRect(*highlight, palette.brush(QPalette::Highlight));
    highlight.reset();
  };
  std::size_t runs = 0;  // cells drawn by their runs, after the highlight
  for (const Cell& cell : cells) {
    const double x = origin.x() + cell.x;
    const bool selected = showSelection && cell.selected;
    if (selected) {
      QRectF box(x, origin.y(), cell.width, height);
      // Whole pixels outward, as the text engine highlights what it shaped.
      if (cell.run != nullptr)
        box.setCoords(std::floor(x), box.top(), std::ceil(x + cell.width), box.bottom());
      // A shaped run's characters need not lie side by side: one rectangle each.
      if (cell.run != nullptr || (highlight && std::abs(highlight->right() - x) > 0.5))
        fillHighlight();
      highlight = highlight ? highlight->united(box) : box;
    } else {
      fillHighlight();
    }
    if (cell.run != nullptr) {
      ++runs;
      continue;
    }
    const quint32 glyph = cell.text.size() == 1 && !cell.preedit ? glyphOf(cell.text[0]) : 0;
    if (glyph != 0) {
      glyphs[selected].append(glyph);
      positions[selected].append(QPointF(x, origin.y() + ascent));
      continue;
    }
    fillHighlight();  // beneath the character drawn now
    painter.setPen(colours[selected]);
    painter.setFont(cell.preedit ? underlined_ : font_);
    painter.drawText(QPointF(x, origin.y() + ascent), shownCharacter(cell.text));
  }
  fillHighlight();
  for (std::size_t i = 0; runs > 0 && i < cells.size();) {
    i = cells[i].run != nullptr
            ? drawRun(painter, cells, i, origin, ascent, palette, showSelection, preeditFormats)
            : i + 1;
  }
  for (int selected = 0; selected < 2; ++selected) {
    if (glyphs[selected].isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs[selected]);
    run.setPositions(positions[selected]);
    painter.setPen(colours[selected]);
    painter.drawGlyphRun(QPointF(0, 0), run);
  }
}

std::size_t CellPainter::drawRun(QPainter& painter, const std::vector<Cell>& cells,
                                 std::size_t first, QPointF origin, double ascent,
                                 const QPalette& palette, bool showSelection,
                                 std::span<const box::PreeditFormat> preeditFormats) const {
  const Cell& head = cells[first];
  QList<QTextLayout::FormatRange> formats;
  std::size_t i = first;
  for (; i < cells.size() && cells[i].run == head.run; ++i) {
    const Cell& cell = cells[i];
    if (!showSelection || !cell.selected) continue;
    QTextCharFormat chosen;
    chosen.setForeground(palette.brush(QPalette::HighlightedText));
    formats.append({toInt(cell.inRun), toInt(cell.text.size()), chosen});
  }
  if (head.preedit) {
    for (const box::PreeditFormat& format : preeditFormats)
      formats.append({toInt(format.start), toInt(format.length), charFormatOf(format, palette)});
  }
  painter.setPen(palette.color(QPalette::Text));
  static_cast<const ShapedText*>(head.run)->draw(painter, origin.x() + head.runX,
                                                 origin.y() + ascent, formats);
  return i;
}

}  // namespace velorin::qt
