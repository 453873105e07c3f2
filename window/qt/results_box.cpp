#include "window/qt/results_box.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "window/box/menu_labels.h"
#include "window/qt/box_accessible.h"
#include "window/qt/font_measure.h"
#include "window/qt/key_moves.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

constexpr int kMargin = 2;  // pixels between the frame and the text, as in an edit box

using Move = box::ResultsBox::Move;

constexpr KeyMove<Move> kKeyMoves[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::Right},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::Left},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::Down},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::Up},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::RowStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::RowEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Top},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::Bottom},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::PageDown},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PageUp},
};

}  // namespace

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
  box_.setListener(this);
  fontChanged();
  BoxAccessible::install();
}

ResultsBox::~ResultsBox() {
  box_.setListener(nullptr);
}

void ResultsBox::fontChanged() {
  box_.setFont(measureIn(font()), fontMetrics().lineSpacing());
  layOut();
}

void ResultsBox::layOut() {
  const QRect inside = contentsRect();
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
  bar_->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
  viewport_->setGeometry(inside.left(), inside.top(), inside.width() - barWidth, inside.height());
  box_.setViewport(viewport_->width() - 2 * kMargin, viewport_->height() - 2 * kMargin);
}

void ResultsBox::resizeEvent(QResizeEvent* event) {
  BoxWidget::resizeEvent(event);
  layOut();
}

void ResultsBox::wheelEvent(QWheelEvent* event) {
  QCoreApplication::sendEvent(bar_, event);
}

void ResultsBox::rowsChanged() {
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
  const std::u16string removed = box_.size() > 0 ? box_.text() : std::u16string();
  box_.setText(text);
  announceTextChanged(0, removed, {});
  announceTextChanged(0, {}, text);
}

void ResultsBox::prependText(std::u16string_view text) {
  box_.prepend(text);
  announceTextChanged(0, {}, text);
}

void ResultsBox::selectionChanged() {
  announceSelection();
}

std::u16string ResultsBox::textBetween(std::size_t start, std::size_t end) const {
  return box_.text(start, end - start);
}

void ResultsBox::select(std::size_t anchor, std::size_t caret) {
  // The model keeps the caret at the selection's end.
  box_.setSelection(std::min(anchor, caret), std::max(anchor, caret) - std::min(anchor, caret));
}

QPointF ResultsBox::textPoint(QPointF viewportPoint) const {
  return viewportPoint - QPointF(kMargin, kMargin);
}

QRect ResultsBox::characterRect(std::size_t offset) const {
  const auto found = box_.characterBox(offset);
  if (!found) return {};
  return QRect(kMargin + static_cast<int>(found->x), kMargin + static_cast<int>(found->y),
               std::max(1, static_cast<int>(std::lround(found->width))),
               static_cast<int>(found->height));
}

QRect ResultsBox::caretRect() const {
  const auto found = box_.characterBox(box_.caret());
  if (!found) return {};
  return QRect(static_cast<int>(std::floor(kMargin + found->x)),
               kMargin + static_cast<int>(found->y), 1, box_.rowHeight());
}

std::size_t ResultsBox::offsetAt(QPoint point) const {
  const QPointF at = textPoint(point);
  return box_.offsetAt(at.x(), at.y());
}

void ResultsBox::scrollToOffset(std::size_t offset) {
  box_.scrollTo(box_.rowOf(offset));
}

void ResultsBox::copy() const {
  copyToClipboard(box_.selectedText());
}

void ResultsBox::paintText(QPainter& painter) {
  const int height = box_.rowHeight();
  const double ascent = QFontMetricsF(font()).ascent();
  const box::AdvanceCache& advances = box_.advances();
  std::vector<Cell> cells;
  int y = kMargin;
  for (std::size_t r = box_.firstVisibleRow(); r < box_.rowCount() && y < viewport_->height();
       ++r, y += height) {
    const box::ResultLog::Row row = box_.row(r);
    const auto [from, to] = box_.selectionInRow(r);
    cells.clear();
    double x = 0;
    for (std::size_t i = 0; i < row.text.size();) {
      const std::size_t start = i;
      const double advance = advances.advance(row.text, i);
      cells.push_back(
          {row.text.substr(start, i - start), x, advance, start >= from && start < to, false});
      x += advance;
    }
    drawCells(painter, cells, QPointF(kMargin, y), height, ascent);
  }
  if (caretShown()) painter.fillRect(caretRect(), palette().brush(QPalette::Text));
}

bool ResultsBox::handleKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) ||
      (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
    copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (const auto matched = matchMove<Move>(*event, kKeyMoves)) {
    box_.move(matched->command, matched->extend);
  } else {
    return false;
  }
  return true;
}

void ResultsBox::pressAt(QPointF point, bool extend) {
  const QPointF at = textPoint(point);
  box_.pressAt(at.x(), at.y(), extend);
}

bool ResultsBox::dragTo(QPointF point) {
  const QPointF at = textPoint(point);
  box_.dragTo(at.x(), at.y());
  return point.y() < 0 || point.y() >= viewport_->height() - kMargin;
}

void ResultsBox::doubleClickAt(QPointF point) {
  const QPointF at = textPoint(point);
  box_.selectEntryAt(at.x(), at.y());
}

std::vector<BoxWidget::MenuEntry> ResultsBox::menuEntries() {
  return {
      {box::kCopyLabel, QKeySequence::Copy, hasSelectedText(), [this] { copy(); }},
      {box::kSelectAllLabel, QKeySequence::SelectAll, box_.size() > 0, [this] { selectAll(); },
       true},
  };
}

}  // namespace velorin::qt
