/*
 * Connects a portable text model to a Qt scroll area. Font, size, key, mouse and scroll bar events
 * go into box_, which reports back through rowsChanged, scrolled and selectionChanged; these
 * update the scroll bar, repaint and inform accessibility. The model decides the rows, the scroll
 * position and the selection, and the bar mirrors its first visible row. syncingScrollBar_ marks
 * bar changes that come from the model, so that they aren't sent back to it. Points lose the
 * margin before the model sees them, and its boxes gain it on the way out.
 */
#include "window/qt/results_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "window/box/menu_labels.h"
#include "window/qt/focus_reason.h"
#include "window/qt/font_measure.h"
#include "window/qt/key_moves.h"
#include "window/qt/results_box_accessible.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

constexpr int kMargin = 2;  // pixels between the frame and the text, as in an edit box
// Interval at which a drag held outside the text is repeated: 20 times a second.
constexpr int kDragScrollMs = 50;

using Move = box::ResultsBox::Move;

// Each entry pairs the key that moves the caret with the key that extends the selection; both lead
// to the same model command.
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

ResultsBox::ResultsBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // An always visible bar keeps the viewport's width, and with it the row breaks, independent of
  // the number of rows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  verticalScrollBar()->setSingleStep(1);
  // The listener is set before the first font and viewport go in, so that row changes they cause
  // reach the scroll bar.
  box_.setListener(this);
  fontChanged();
  ResultsBoxAccessible::install();
}

ResultsBox::~ResultsBox() {
  // box_ is a member and outlives this body, so it is detached before it could call a view that is
  // partly destroyed.
  box_.setListener(nullptr);
}

void ResultsBox::fontChanged() {
  box_.setFont(measureIn(font()), fontMetrics().lineSpacing());
  viewportChanged();
}

void ResultsBox::viewportChanged() {
  // The margin comes off on both sides: a viewport 300 pixels wide leaves 296 for text.
  box_.setViewport(viewport()->width() - 2 * kMargin, viewport()->height() - 2 * kMargin);
}

void ResultsBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) fontChanged();
}

void ResultsBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  viewportChanged();
}

void ResultsBox::rowsChanged() {
  // setRange may move the bar's value by itself, which calls scrollContentsBy. The flag keeps that
  // passing value from reaching the model as a scroll request.
  syncingScrollBar_ = true;
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(toInt(box_.visibleRows()));
  // The range comes before the value, because a scroll bar clamps a value to the range it has at
  // that moment.
  bar->setRange(0, toInt(box_.lastFirstRow()));
  bar->setValue(toInt(box_.firstVisibleRow()));
  syncingScrollBar_ = false;
  viewport()->update();
}

void ResultsBox::scrolled() {
  syncingScrollBar_ = true;
  verticalScrollBar()->setValue(toInt(box_.firstVisibleRow()));
  syncingScrollBar_ = false;
  viewport()->update();
}

// Qt calls this when the bar's value changes. A change by the user is passed to the model; one
// made in rowsChanged or scrolled came from the model and only repaints.
void ResultsBox::scrollContentsBy(int, int) {
  if (!syncingScrollBar_) box_.scrollTo(static_cast<std::size_t>(verticalScrollBar()->value()));
  viewport()->update();
}

// The removal event needs the old text, so it is sent before the model replaces it; the insertion
// follows once the model can answer questions about the new text. An empty old or new text sends
// no event.
void ResultsBox::setText(std::u16string_view text) {
  if (QAccessible::isActive() && box_.size() > 0) {
    QAccessibleTextRemoveEvent removed(this, 0, QString::fromStdU16String(box_.text()));
    QAccessible::updateAccessibility(&removed);
  }
  box_.setText(text);
  if (QAccessible::isActive() && !text.empty()) {
    QAccessibleTextInsertEvent inserted(this, 0, viewOf(text));
    QAccessible::updateAccessibility(&inserted);
  }
}

void ResultsBox::prependText(std::u16string_view text) {
  box_.prepend(text);
  if (QAccessible::isActive() && !text.empty()) {
    QAccessibleTextInsertEvent inserted(this, 0, viewOf(text));
    QAccessible::updateAccessibility(&inserted);
  }
}

void ResultsBox::selectionChanged() {
  viewport()->update();
  if (!QAccessible::isActive()) return;
  QAccessibleTextSelectionEvent selection(this, toInt(box_.selectionStart()),
                                          toInt(box_.selectionEnd()));
  QAccessible::updateAccessibility(&selection);
  QAccessibleTextCursorEvent cursor(this, toInt(box_.caret()));
  QAccessible::updateAccessibility(&cursor);
}

QPointF ResultsBox::textPoint(QPointF viewportPoint) const {
  return viewportPoint - QPointF(kMargin, kMargin);
}

// Gives an empty rectangle where the model has no box for the offset. The width is rounded but at
// least one pixel, so a character without width still has a place.
QRect ResultsBox::characterRect(std::size_t offset) const {
  const auto found = box_.characterBox(offset);
  if (!found) return {};
  return QRect(kMargin + static_cast<int>(found->x), kMargin + static_cast<int>(found->y),
               std::max(1, static_cast<int>(std::lround(found->width))),
               static_cast<int>(found->height));
}

std::size_t ResultsBox::offsetAt(QPoint point) const {
  const QPointF at = textPoint(point);
  return box_.offsetAt(at.x(), at.y());
}

void ResultsBox::scrollToOffset(std::size_t offset) {
  box_.scrollTo(box_.rowOf(offset));
}

void ResultsBox::copy() const {
  if (box_.selectionLength() == 0) return;
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(box_.selectedText()));
}

void ResultsBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = box_.rowHeight();
  // As an edit box does, the selection and the caret show only while the box has the focus.
  const bool focused = hasFocus();
  const std::size_t caretRow = box_.caretRow();

  QTextOption option;
  // The model has already chosen the rows, so Qt must not break them again.
  option.setWrapMode(QTextOption::NoWrap);
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));

  int y = kMargin;
  // Stops at the first row that would begin below the viewport; a row that fits only in part is
  // still drawn.
  for (std::size_t r = box_.firstVisibleRow(); r < box_.rowCount() && y < viewport()->height();
       ++r, y += height) {
    const box::ResultLog::Row row = box_.row(r);
    QTextLayout layout(viewOf(row.text), font(), viewport());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) continue;

    QList<QTextLayout::FormatRange> ranges;
    const auto [from, to] = box_.selectionInRow(r);
    if (focused && to > from) {
      ranges.append({static_cast<int>(from), static_cast<int>(to - from), selected});
    }
    const QPointF origin(kMargin, y);
    layout.draw(&painter, origin, ranges);
    if (focused && r == caretRow) {
      const std::size_t caret = box_.caret();
      // The inner min keeps the unsigned subtraction from wrapping, the outer one holds the caret
      // at the row's end. In a row of 10 units starting at 40, caret 45 gives column 5 and caret
      // 52 gives 10.
      const int column =
          static_cast<int>(std::min(caret - std::min(caret, row.start), row.text.size()));
      painter.fillRect(QRectF(origin.x() + line.cursorToX(column), y, 1, height),
                       palette().brush(QPalette::Text));
    }
  }
}

void ResultsBox::keyPressEvent(QKeyEvent* event) {
  // What counts as Copy depends on the platform, so Ctrl+Insert is tested separately, with Ctrl as
  // the only modifier.
  if (event->matches(QKeySequence::Copy) ||
      (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
    copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }
  if (const auto matched = matchMove<Move>(*event, kKeyMoves)) {
    box_.move(matched->command, matched->extend);
    return;
  }
  // Enter, Esc and the rest belong to the window.
  event->ignore();
}

void ResultsBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  // Not every gain of focus is reported: runsFocusHandler decides by the reason.
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

void ResultsBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ResultsBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = textPoint(event->position());
  box_.pressAt(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
}

void ResultsBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = textPoint(event->position());
  box_.selectEntryAt(at.x(), at.y());
}

void ResultsBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // The point is kept for timerEvent, since no move events arrive while the mouse rests. Repeating
  // the drag with it lets the selection go on growing beyond the edge.
  dragPoint_ = textPoint(event->position());
  box_.dragTo(dragPoint_.x(), dragPoint_.y());
  // y counts from the top of the text. In a viewport 200 pixels high the timer runs for y below 0,
  // which includes the top margin, and from 198 on, which is the viewport's lower edge.
  const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height() - kMargin;
  if (outside && dragTimer_ == 0) dragTimer_ = startTimer(kDragScrollMs);
  if (!outside && dragTimer_ != 0) {
    killTimer(dragTimer_);
    dragTimer_ = 0;
  }
}

void ResultsBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != dragTimer_) return QAbstractScrollArea::timerEvent(event);
  box_.dragTo(dragPoint_.x(), dragPoint_.y());
}

void ResultsBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Without this the timer would go on extending the selection after the button is up.
  if (dragTimer_ != 0) {
    killTimer(dragTimer_);
    dragTimer_ = 0;
  }
  event->accept();
}

void ResultsBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(viewOf(box::kCopyLabel), this, &ResultsBox::copy);
  // exec below blocks until the menu closes, so the state at opening decides which actions are
  // enabled.
  copyAction->setEnabled(box_.selectionLength() > 0);
  menu.addSeparator();
  QAction* selectAllAction =
      menu.addAction(viewOf(box::kSelectAllLabel), this, &ResultsBox::selectAll);
  selectAllAction->setEnabled(box_.size() > 0);
  menu.exec(event->globalPos());
}

}  // namespace velorin::qt
