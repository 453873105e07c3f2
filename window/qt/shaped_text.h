#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>
#include <span>
#include <string_view>
#include <vector>

#include "window/box/shaped_run.h"

class QPainter;

namespace velorin::qt {

// A run of a box's line, shaped and ordered by Qt's text engine in one QTextLayout, the
// engine the platform's line edit uses: what the box draws, where its caret stands and what a
// click hits all come from this one layout.
class ShapedText : public box::ShapedRun {
 public:
  // `spaced`: control characters are shown as spaces, as the box shows them.
  ShapedText(const QFont& font, std::u16string_view text, box::Direction line, bool spaced);

  double width() const override { return width_; }
  double caretX(std::size_t offset) const override;
  std::size_t offsetAt(double x) const override;
  Span characterSpan(std::size_t from, std::size_t to) const override;

  // Draws the run with its left edge at `left` and its baseline at `baseline`; `formats` over
  // parts of it (the selection's colours, a preedit's underlines).
  void draw(QPainter& painter, double left, double baseline,
            const QList<QTextLayout::FormatRange>& formats) const;

 private:
  Span measuredSpan(std::size_t from) const;

  QTextLayout layout_;
  QTextLine line_;
  double width_ = 0;
  // Asked for again and again while the run is on screen, and each answer walks the line.
  mutable std::vector<double> carets_;
  mutable std::vector<Span> spans_;
};

// What the box's model asks of Qt's text engine, for a box in `font`.
box::TextEngine textEngineFor(const QFont& font, bool spaced);

// An input method's formats as the model keeps them, and back to what Qt draws.
box::PreeditFormat preeditFormatOf(const QTextCharFormat& format, int start, int length);
QTextCharFormat charFormatOf(const box::PreeditFormat& format, const QPalette& palette);

}  // namespace velorin::qt
