#include "window/qt/cell_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPalette>
#include <optional>

#include "window/qt/font_measure.h"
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
                       double height, double ascent, const QPalette& palette,
                       bool showSelection) const {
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
  for (const Cell& cell : cells) {
    const double x = origin.x() + cell.x;
    const bool selected = showSelection && cell.selected;
    if (selected) {
      const QRectF box(x, origin.y(), cell.width, height);
      highlight = highlight ? highlight->united(box) : box;
    } else {
      fillHighlight();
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

}  // namespace velorin::qt
