/*
 * Puts the portable results model on screen with Qt: a viewport child shows the text and a scroll
 * bar stands at its right, both placed by hand inside the frame. Text and scroll requests go to
 * the model, which reports back through rowsChanged() and scrolled(); these copy its row numbers
 * into the bar and repaint. The bar counts rows, not pixels, and its own changes go to the model
 * unless syncingScrollBar_ marks them as coming from there. Model coordinates start inside the
 * margin, so rectangles in viewport coordinates add box::kTextMargin.
 */
#include "window/qt/results_box.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "window/qt/box_accessible.h"
#include "window/qt/font_measure.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

ResultsBox::ResultsBox(QWidget* parent)
    : BoxWidget(parent), viewport_(new QWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport_->setCursor(Qt::IBeamCursor);
  viewport_->setBackgroundRole(QPalette::Base);
  viewport_->setAutoFillBackground(true);
  viewport_->setFocusProxy(this);
  bar_->setSingleStep(1);
  bar_->setFocusPolicy(Qt::NoFocus);
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncingScrollBar_) box_.scrollTo(static_cast<std::size_t>(value));
  });
  setSurface(viewport_);
  // The host is set before fontChanged() hands over the font and the size, so that what the model
  // reports from them reaches the bar.
  box_.setHost(this);
  fontChanged();
  BoxAccessible::install();
}

void ResultsBox::fontChanged() {
  box_.setFont(measureIn(font()), fontMetrics().lineSpacing());
  layOut();
}

void ResultsBox::layOut() {
  const QRect inside = contentsRect();
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
  // QRect::right() is the last pixel inside, hence the + 1: with left 2, width 300 and a bar of
  // 16, right() is 301 and the bar starts at 286, just after the viewport's 2 to 285.
  bar_->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
  viewport_->setGeometry(inside.left(), inside.top(), inside.width() - barWidth, inside.height());
  box_.setViewport(viewport_->width() - 2 * box::kTextMargin,
                   viewport_->height() - 2 * box::kTextMargin);
}

void ResultsBox::resizeEvent(QResizeEvent* event) {
  BoxWidget::resizeEvent(event);
  layOut();
}

void ResultsBox::wheelEvent(QWheelEvent* event) {
  QCoreApplication::sendEvent(bar_, event);
}

void ResultsBox::rowsChanged() {
  // setRange() may clamp the old value and emit valueChanged, which without the flag would scroll
  // the model to a row it never chose.
  syncingScrollBar_ = true;
  bar_->setPageStep(toInt(box_.visibleRows()));
  bar_->setRange(0, toInt(box_.lastFirstRow()));
  bar_->setValue(toInt(box_.firstVisibleRow()));
  syncingScrollBar_ = false;
  viewport_->update();
}

void ResultsBox::scrolled() {
  syncingScrollBar_ = true;
  bar_->setValue(toInt(box_.firstVisibleRow()));
  syncingScrollBar_ = false;
  viewport_->update();
}

void ResultsBox::setText(std::u16string_view text) {
  box_.setText(text);
}

void ResultsBox::prependText(std::u16string_view text) {
  box_.prepend(text);
}

QPointF ResultsBox::textOrigin() const {
  return QPointF(box::kTextMargin, box::kTextMargin);
}

std::size_t ResultsBox::offsetAtModel(box::Point at) const {
  return box_.offsetAt(at.x, at.y);
}

QRect ResultsBox::characterRect(std::size_t offset) const {
  const auto found = box_.characterBox(offset);
  if (!found) return {};
  // At least one pixel wide: a character of width 0.3 rounds to 0 and would otherwise give an
  // empty rectangle.
  return QRect(
      box::kTextMargin + static_cast<int>(found->x), box::kTextMargin + static_cast<int>(found->y),
      std::max(1, static_cast<int>(std::lround(found->width))), static_cast<int>(found->height));
}

QRect ResultsBox::caretRect() const {
  const auto found = box_.caretBox();
  if (!found) return {};
  return QRect(static_cast<int>(std::floor(box::kTextMargin + found->x)),
               box::kTextMargin + static_cast<int>(found->y), 1, box_.rowHeight());
}

void ResultsBox::scrollToOffset(std::size_t offset) {
  box_.scrollTo(box_.rowOf(offset));
}

void ResultsBox::paintText(QPainter& painter) {
  const int height = box_.rowHeight();
  const double ascent = QFontMetricsF(font()).ascent();
  int y = box::kTextMargin;
  // A row is drawn as long as its top lies inside the viewport, so the last one may be cut off at
  // the bottom.
  for (std::size_t r = box_.firstVisibleRow(); r < box_.rowCount() && y < viewport_->height();
       ++r, y += height) {
    drawCells(painter, box_.rowCells(r), QPointF(box::kTextMargin, y), height, ascent);
  }
  if (caretShown()) painter.fillRect(caretRect(), palette().brush(QPalette::Text));
}

}  // namespace velorin::qt
