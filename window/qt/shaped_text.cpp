/*
 * Shapes one run of text into a QTextLayout with a single unwrapped line and answers from it the
 * width, caret positions, hit tests and drawing. The shaping happens once, in the constructor;
 * caret positions and character spans are measured when first asked for and kept in mutable
 * vectors, where a negative entry means not measured yet. textEngineFor() wraps this as the
 * callbacks a box model calls. The last two functions carry an input method's formats to the model
 * and back to Qt, folding several underline styles into one on the way.
 */
#include "window/qt/shaped_text.h"

#include <QPainter>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

#include "window/qt/font_measure.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// A copy, never a view: the run outlives the text it was made from.
QString ownCopy(std::u16string_view text, bool spaced) {
  QString shown = spaced ? controlsAsSpaces(text) : copyOf(text);
  // Forces a buffer of its own if the string still refers to the caller's memory; a string that
  // already owns its units alone is left as it is.
  shown.detach();
  return shown;
}

}  // namespace

ShapedText::ShapedText(const QFont& font, std::u16string_view text, box::Direction line,
                       bool spaced)
    : layout_(ownCopy(text, spaced), font) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(line == box::Direction::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  // From x 0 whatever the direction: the box places the run itself.
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  // Without this flag a run ending in spaces would report a width that leaves them out, and
  // caretX(), which clamps to the width, could not place the caret after them.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  // Qt otherwise drops most of the layout after endLayout(), and later queries and draws would
  // have to shape the text again.
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  line_ = layout_.createLine();
  // A width no run reaches; the real one is read below from naturalTextWidth(), which does not
  // depend on it.
  if (line_.isValid()) line_.setLineWidth(1e9);
  layout_.endLayout();
  width_ = line_.isValid() ? line_.naturalTextWidth() : 0;
}

double ShapedText::caretX(std::size_t offset) const {
  if (!line_.isValid()) return 0;
  const auto units = static_cast<std::size_t>(layout_.text().size());
  offset = std::min(offset, units);
  // One slot more than there are units, because the caret may also stand after the last: 3 units
  // give slots 0 to 3, and an offset of 9 is answered from slot 3. Clamped results are never
  // negative, so -1 can mark an empty slot.
  if (carets_.empty()) carets_.assign(units + 1, -1);
  double& x = carets_[offset];
  if (x < 0) x = std::clamp(line_.cursorToX(toInt(offset)), 0.0, width_);
  return x;
}

std::size_t ShapedText::offsetAt(double x) const {
  if (!line_.isValid()) return 0;
  // Snaps to the nearer gap between characters: a click at 7 on a left-to-right character spanning
  // 0 to 10 lands after it.
  return toOffset(line_.xToCursor(x, QTextLine::CursorBetweenCharacters));
}

box::ShapedRun::Span ShapedText::characterSpan(std::size_t from, std::size_t to) const {
  const auto units = static_cast<std::size_t>(layout_.text().size());
  // An empty range, or one starting at or past the end, has no character to measure and becomes a
  // span of zero width at the caret's place.
  if (!line_.isValid() || to <= from || from >= units) return {caretX(from), 0};
  if (spans_.empty()) spans_.assign(units, Span{0, -1});
  // The slot depends on `from` alone, since measuredSpan() finds the character's far edge itself;
  // `to` only tells an empty range from a real one.
  Span& span = spans_[from];
  if (span.width < 0) span = measuredSpan(from);
  return span;
}

box::ShapedRun::Span ShapedText::measuredSpan(std::size_t from) const {
  // cursorToX() may move the offset it is given to a valid cursor position, so each edge gets its
  // own variable.
  int leading = toInt(from);
  int trailing = toInt(from);
  const double a = line_.cursorToX(&leading, QTextLine::Leading);
  const double b = line_.cursorToX(&trailing, QTextLine::Trailing);
  // In right-to-left text the trailing edge is the left one: edges at 40 and 30 become a span
  // starting at 30, 10 wide.
  const double lo = std::clamp(std::min(a, b), 0.0, width_);
  const double hi = std::clamp(std::max(a, b), 0.0, width_);
  return {lo, hi - lo};
}

void ShapedText::draw(QPainter& painter, double left, double baseline,
                      const QList<QTextLayout::FormatRange>& formats) const {
  if (!line_.isValid()) return;
  // Qt wants the top of the layout, not the baseline: baseline 20 with an ascent of 12 draws from
  // y 8.
  layout_.draw(&painter, QPointF(left, baseline - line_.ascent()), formats);
}

box::TextEngine textEngineFor(const QFont& font, bool spaced) {
  box::TextEngine engine;
  // The font is captured by value, so the engine does not depend on the caller's font object
  // staying alive.
  engine.shape = [font, spaced](std::u16string_view text, box::Direction line) {
    return std::make_shared<const ShapedText>(font, text, line, spaced);
  };
  engine.direction = [](std::u16string_view text) {
    return QStringView(viewOf(text)).isRightToLeft() ? box::Direction::RightToLeft
                                                     : box::Direction::LeftToRight;
  };
  return engine;
}

box::PreeditFormat preeditFormatOf(const QTextCharFormat& format, int start, int length) {
  using Underline = box::PreeditFormat::Underline;
  Underline underline = Underline::None;
  switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
      underline = format.fontUnderline() ? Underline::Solid : Underline::None;
      break;
    case QTextCharFormat::DashUnderline:
      underline = Underline::Dash;
      break;
    case QTextCharFormat::DotLine:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
      underline = Underline::Dot;
      break;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
      underline = Underline::Wave;
      break;
    case QTextCharFormat::SingleUnderline:
      underline = Underline::Solid;
      break;
  }
  // An input method marks the segment it converts by a background of its own choosing.
  const bool highlighted = format.hasProperty(QTextFormat::BackgroundBrush) &&
                           format.background().style() != Qt::NoBrush;
  return {toOffset(start), toOffset(length), underline, highlighted};
}

QTextCharFormat charFormatOf(const box::PreeditFormat& format, const QPalette& palette) {
  using Underline = box::PreeditFormat::Underline;
  QTextCharFormat chars;
  switch (format.underline) {
    case Underline::None:
      break;
    // Qt's underline styles have no thick one, so Thick is drawn like Solid.
    case Underline::Solid:
    case Underline::Thick:
      chars.setUnderlineStyle(QTextCharFormat::SingleUnderline);
      break;
    case Underline::Dash:
      chars.setUnderlineStyle(QTextCharFormat::DashUnderline);
      break;
    case Underline::Dot:
      chars.setUnderlineStyle(QTextCharFormat::DotLine);
      break;
    case Underline::Wave:
      chars.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      break;
  }
  // Background and text colour are set as a pair from the palette, so the text stays readable on
  // the highlight.
  if (format.highlighted) {
    chars.setBackground(palette.brush(QPalette::Highlight));
    chars.setForeground(palette.brush(QPalette::HighlightedText));
  }
  return chars;
}

}  // namespace velorin::qt
