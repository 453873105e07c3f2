/*
 * Shows read-only text as wrapped rows and does its own measuring, wrapping, caret movement,
 * selection and painting. log_ holds the text and calls wrap() through the wrapper given to
 * rewrap, which must run again when the font or the viewport's width changes. Scroll bar values
 * are row indexes. The selection lies between anchor_ and caret_, both UTF-16 offsets; keys and
 * the mouse change it through moveCaret, which scrolls and then announces it. preferredX_ carries
 * the horizontal position across vertical moves and is negative when there is none.
 */
#include "window/qt/results_view.h"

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

#include "window/qt/focus_reason.h"
#include "window/qt/results_view_accessible.h"

namespace velorin::qt {

namespace {

constexpr int kMargin = 2;  // pixels between the frame and the text, as in an edit box

// A character outside the basic plane takes two units, a high surrogate and then a low one.
// Measuring and caret steps use these two tests to keep the pair together.
bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

// A row may begin before an ideograph as well as after a space, so that Chinese text without
// spaces wraps between characters rather than in mid-word of the line's last Latin word.
bool breaksBefore(char16_t unit) {
  // The first range takes in kana and CJK punctuation as well as ideographs, the last one the
  // fullwidth and halfwidth forms. Hangul syllables lie outside all three, so Korean text breaks
  // at its spaces.
  return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF) ||
         (unit >= 0xFF00 && unit <= 0xFFEF);
}

// Copies nothing: the QString borrows the characters, so the text must outlive it and whatever
// shares its data.
QString viewOf(std::u16string_view text) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                              static_cast<qsizetype>(text.size()));
}

}  // namespace

// The log starts with a wrapper that never breaks a line. fontChanged then prepares the width
// table and hands over the real wrapper, before any text is set.
ResultsView::ResultsView(QWidget* parent)
    : QAbstractScrollArea(parent),
      log_([](std::u16string_view) { return std::vector<std::uint32_t>{}; }) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  verticalScrollBar()->setSingleStep(1);
  fontChanged();
  ResultsViewAccessible::install();
}

// The wrapper reads the width and font at each call, so it stays right for text added later; rows
// already made need a rewrap. It captures this and mustn't be used after the view is gone.
ResultLog::Wrapper ResultsView::wrapper() {
  return [this](std::u16string_view content) { return wrap(content); };
}

double ResultsView::wrapWidth() const {
  return std::max(1, viewport()->width() - 2 * kMargin);
}

int ResultsView::rowHeight() const {
  // At least 1, because visibleRows and offsetAt divide by it.
  return std::max(1, fontMetrics().lineSpacing());
}

// Counts whole rows: 100 pixels with rows of 16 give 6. At least 1, so that a page key still moves
// and ensureCaretVisible has a row to aim at.
int ResultsView::visibleRows() const {
  return std::max(1, viewport()->height() / rowHeight());
}

// Returns the width of the character at i and moves i past it, by two units for a surrogate pair,
// so the calling loops have no step of their own. i must be below text.size(). A surrogate without
// its partner is measured as a single unit.
float ResultsView::advance(std::u16string_view text, std::size_t& i) const {
  const char16_t unit = text[i];
  if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
    // Rare enough to measure each time: the table holds the basic plane only.
    const QChar pair[2] = {QChar(unit), QChar(text[i + 1])};
    i += 2;
    return static_cast<float>(QFontMetricsF(font()).horizontalAdvance(QString(pair, 2)));
  }
  ++i;
  float& width = advances_[unit];
  // A negative entry is not measured yet. Each unit is measured once per font, which keeps
  // wrapping long text cheap.
  if (width < 0) width = static_cast<float>(QFontMetricsF(font()).horizontalAdvance(QChar(unit)));
  return width;
}

// Returns where the rows after the first begin, counted from the start of content; empty means it
// all fits in one row. With a width of 50 and characters of 10, "abc defg" has its latest break at
// 4, after the space. The "e" at 5 would reach 60, so a row starts at 4, x is counted again as 10
// for the "d", and the result is {4}.
std::vector<std::uint32_t> ResultsView::wrap(std::u16string_view content) const {
  std::vector<std::uint32_t> starts;
  const double width = wrapWidth();
  double x = 0;
  std::size_t rowBegin = 0;
  std::size_t lastBreak = 0;  // where the row may end at the latest; 0: nowhere yet
  std::size_t i = 0;
  while (i < content.size()) {
    const std::size_t at = i;
    const char16_t unit = content[at];
    const double w = advance(content, i);
    if (unit == u' ') {
      // Spaces hang past the right edge instead of starting a row.
      x += w;
      lastBreak = i;
      continue;
    }
    // A break at the row's own start would leave an empty row, so it doesn't count.
    if (breaksBefore(unit) && at > rowBegin) lastBreak = at;
    // The second condition gives each row at least one character, even one wider than the row;
    // without it the loop could start rows without moving on.
    if (x + w > width && at > rowBegin) {
      // A row without a usable break, such as one filled by a long word, ends right before the
      // current character.
      const std::size_t next = lastBreak > rowBegin ? lastBreak : at;
      starts.push_back(static_cast<std::uint32_t>(next));
      x = 0;
      for (std::size_t j = next; j < at;) x += advance(content, j);
      rowBegin = next;
      // The break just used was the latest one, so no other lies between the new row's start and
      // here.
      lastBreak = 0;
    }
    x += w;
  }
  return starts;
}

void ResultsView::fontChanged() {
  // One entry for each 16-bit unit. The old font's widths must go before rewrap measures again.
  advances_.assign(0x10000, -1.0f);
  wrappedWidth_ = viewport()->width();
  log_.rewrap(wrapper());
  updateScrollRange();
  viewport()->update();
}

void ResultsView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) fontChanged();
}

void ResultsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Rows depend on the width alone, so a change of height only needs a new scroll range.
  if (viewport()->width() != wrappedWidth_) {
    wrappedWidth_ = viewport()->width();
    log_.rewrap(wrapper());
  }
  updateScrollRange();
}

void ResultsView::updateScrollRange() {
  const int rows = static_cast<int>(std::min<std::size_t>(log_.rowCount(), INT32_MAX));
  verticalScrollBar()->setPageStep(visibleRows());
  // The last value puts the last row at the bottom: 100 rows with 20 visible give 0 to 80.
  verticalScrollBar()->setRange(0, std::max(0, rows - visibleRows()));
}

// The old text is announced while the log still has it, the new one after textReplaced has reset
// the caret, so a screen reader that asks back finds text and caret in agreement.
void ResultsView::setText(std::u16string_view text) {
  if (QAccessible::isActive() && log_.size() > 0) {
    QAccessibleTextRemoveEvent removed(this, 0, QString::fromStdU16String(log_.text()));
    QAccessible::updateAccessibility(&removed);
  }
  log_.setText(text);
  textReplaced();
  if (QAccessible::isActive() && !text.empty()) {
    QAccessibleTextInsertEvent inserted(this, 0, viewOf(text));
    QAccessible::updateAccessibility(&inserted);
  }
}

void ResultsView::prependText(std::u16string_view text) {
  log_.prepend(text);
  // The old text has moved by the length of the new, so earlier offsets would point at other
  // characters; caret and selection are reset rather than shifted.
  textReplaced();
  if (QAccessible::isActive() && !text.empty()) {
    QAccessibleTextInsertEvent inserted(this, 0, viewOf(text));
    QAccessible::updateAccessibility(&inserted);
  }
}

void ResultsView::textReplaced() {
  // As when an edit box's text is replaced: the caret goes home and the view to the top.
  anchor_ = caret_ = 0;
  preferredX_ = -1;
  updateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void ResultsView::setSelection(std::size_t start, std::size_t length) {
  anchor_ = std::min(start, log_.size());
  // The length is limited to what is left after the anchor, which also avoids overflow in the sum.
  // In a text of 10 units, start 8 and length 5 give anchor 8 and caret 10. The view isn't
  // scrolled.
  caret_ = anchor_ + std::min(length, log_.size() - anchor_);
  preferredX_ = -1;
  selectionChanged();
}

void ResultsView::selectionChanged() {
  viewport()->update();
  if (!QAccessible::isActive()) return;
  // Accessibility takes int offsets; larger values stop at the maximum instead of turning
  // negative.
  const auto toInt = [](std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT32_MAX));
  };
  QAccessibleTextSelectionEvent selection(this, toInt(selectionStart()),
                                          toInt(selectionStart() + selectionLength()));
  QAccessible::updateAccessibility(&selection);
  QAccessibleTextCursorEvent cursor(this, toInt(caret_));
  QAccessible::updateAccessibility(&cursor);
}

// Empty for a row outside the visible ones. An offset behind the row's text, as at a line break,
// gets a width of one pixel.
QRect ResultsView::characterRect(std::size_t offset) const {
  const std::size_t row = log_.rowOf(offset);
  const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
  if (row < first || row >= first + static_cast<std::size_t>(visibleRows())) return {};
  const ResultLog::Row r = log_.row(row);
  double width = 1;
  if (offset >= r.start && offset < r.start + r.text.size()) {
    std::size_t i = offset - r.start;
    width = advance(r.text, i);
  }
  const int y = kMargin + static_cast<int>(row - first) * rowHeight();
  return QRect(kMargin + static_cast<int>(xInRow(row, offset)), y,
               std::max(1, static_cast<int>(std::lround(width))), rowHeight());
}

void ResultsView::scrollToOffset(std::size_t offset) {
  // Puts the row at the top, or as near to it as the scroll range allows.
  verticalScrollBar()->setValue(
      static_cast<int>(std::min<std::size_t>(log_.rowOf(offset), INT32_MAX)));
}

std::u16string ResultsView::selectedText() const {
  return log_.text(selectionStart(), selectionLength());
}

void ResultsView::copy() const {
  if (selectionLength() == 0) return;
  const std::u16string selected = selectedText();
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(selected));
}

void ResultsView::selectAll() {
  anchor_ = 0;
  caret_ = log_.size();
  selectionChanged();
}

void ResultsView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = rowHeight();
  const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
  const std::size_t selFrom = selectionStart();
  const std::size_t selTo = selFrom + selectionLength();
  // As an edit box does, the selection and the caret show only while the box has the focus.
  const bool focused = hasFocus();
  // The 0 is never used, since the caret is drawn only with the focus.
  const std::size_t caretRow = focused ? log_.rowOf(caret_) : 0;

  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));

  int y = kMargin;
  for (std::size_t r = first; r < log_.rowCount() && y < viewport()->height(); ++r, y += height) {
    const ResultLog::Row row = log_.row(r);
    QTextLayout layout(viewOf(row.text), font(), viewport());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) continue;

    QList<QTextLayout::FormatRange> ranges;
    const std::size_t rowEnd = row.start + row.text.size();
    // Cuts the selection to this row and counts from the row's start. For a row of 10 units
    // starting at 40, a selection from 45 to 60 becomes 5 to 10.
    if (focused && selFrom < rowEnd && selTo > row.start) {
      const std::size_t from = std::max(selFrom, row.start) - row.start;
      const std::size_t to = std::min(selTo, rowEnd) - row.start;
      ranges.append({static_cast<int>(from), static_cast<int>(to - from), selected});
    }
    const QPointF origin(kMargin, y);
    layout.draw(&painter, origin, ranges);
    if (focused && r == caretRow) {
      const int column =
          static_cast<int>(std::min(caret_ - std::min(caret_, row.start), row.text.size()));
      painter.fillRect(QRectF(origin.x() + line.cursorToX(column), y, 1, height),
                       palette().brush(QPalette::Text));
    }
  }
}

// The bar counts rows, not pixels, so the arguments aren't used and the viewport is painted again
// from the new first row.
void ResultsView::scrollContentsBy(int, int) {
  viewport()->update();
}

std::size_t ResultsView::stepForward(std::size_t offset) const {
  if (offset >= log_.size()) return log_.size();
  if (offset >= log_.lineContentEnd(offset)) return log_.nextLineStart(offset);  // over CR LF
  // Fewer than two units come back at the end of the text, hence the size test below.
  const std::u16string piece = log_.text(offset, 2);
  return offset +
         (piece.size() == 2 && isHighSurrogate(piece[0]) && isLowSurrogate(piece[1]) ? 2 : 1);
}

std::size_t ResultsView::stepBack(std::size_t offset) const {
  if (offset == 0) return 0;
  const std::size_t before = offset - 1;
  // True when offset starts a line, so that the unit before it belongs to a line break. In
  // "ab\r\ncd", offset 4 goes back to 2 and never stops between CR and LF. The second condition
  // rules out content that reaches offset without a break.
  if (log_.nextLineStart(before) == offset && log_.lineContentEnd(before) < offset) {
    return log_.lineContentEnd(before);  // back over the line break
  }
  if (before > 0) {
    const std::u16string piece = log_.text(before - 1, 2);
    if (isHighSurrogate(piece[0]) && isLowSurrogate(piece[1])) return before - 1;
  }
  return before;
}

double ResultsView::xInRow(std::size_t row, std::size_t offset) const {
  const ResultLog::Row r = log_.row(row);
  // An offset before the row gives x 0, one behind it the row's full width.
  const std::size_t end = std::min(offset - std::min(offset, r.start), r.text.size());
  double x = 0;
  for (std::size_t i = 0; i < end;) x += advance(r.text, i);
  return x;
}

std::size_t ResultsView::offsetInRow(std::size_t row, double x) const {
  const ResultLog::Row r = log_.row(row);
  double left = 0;
  for (std::size_t i = 0; i < r.text.size();) {
    const std::size_t at = i;
    const double w = advance(r.text, i);
    // The middle of a character divides its two sides. With characters 10 wide, x 14 gives offset
    // 1 and x 15 gives 2.
    if (x < left + w / 2) return r.start + at;
    left += w;
  }
  // Past the end: the end of the row's text, or before the first character of the next row.
  return r.start + r.text.size();
}

// A point above the text counts as the first visible row, one below the last row as the last.
// rowCount() must be at least 1, or the subtraction would wrap.
std::size_t ResultsView::offsetAt(QPoint point) const {
  const int rowIndex =
      verticalScrollBar()->value() + std::max(0, point.y() - kMargin) / rowHeight();
  const std::size_t row = std::min(static_cast<std::size_t>(rowIndex), log_.rowCount() - 1);
  return offsetInRow(row, point.x() - kMargin);
}

// Without extend the anchor follows and the selection is empty. preferredX_ is left to the
// callers. Scrolling comes first, so that the accessibility events go out with the caret in view.
void ResultsView::moveCaret(std::size_t to, bool extend) {
  caret_ = std::min(to, log_.size());
  if (!extend) anchor_ = caret_;
  ensureCaretVisible();
  selectionChanged();
}

void ResultsView::ensureCaretVisible() {
  const int row = static_cast<int>(std::min<std::size_t>(log_.rowOf(caret_), INT32_MAX));
  QScrollBar* bar = verticalScrollBar();
  if (row < bar->value()) bar->setValue(row);
  // Scrolls no further than needed: with value 10 and 20 visible rows, row 35 sets the value to 16
  // and becomes the last visible row.
  if (row >= bar->value() + visibleRows()) bar->setValue(row - visibleRows() + 1);
}

void ResultsView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }

  const std::size_t row = log_.rowOf(caret_);
  // Finds the offset delta rows away, held to the first and last row, at the x where the run of
  // vertical moves began. A short row on the way therefore doesn't lose the column.
  const auto rowsAway = [&](long delta) {
    if (preferredX_ < 0) preferredX_ = xInRow(row, caret_);
    const long target =
        std::clamp(static_cast<long>(row) + delta, 0L, static_cast<long>(log_.rowCount()) - 1);
    const double keepX = preferredX_;
    return std::pair{offsetInRow(static_cast<std::size_t>(target), keepX), keepX};
  };
  struct Move {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    int kind;
  };
  enum { kNext, kPrevious, kDown, kUp, kRowStart, kRowEnd, kTop, kBottom, kPageDown, kPageUp };
  static constexpr Move kMoves[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, kNext},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, kPrevious},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, kDown},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, kUp},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, kRowStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, kRowEnd},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, kTop},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, kBottom},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, kPageDown},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, kPageUp},
  };
  for (const Move& m : kMoves) {
    const bool extend = event->matches(m.select);
    if (!extend && !event->matches(m.move)) continue;
    // Stays -1 for moves that aren't vertical, so that storing it after moveCaret clears the
    // preferred x.
    double keepX = -1;
    std::size_t to = caret_;
    switch (m.kind) {
      case kNext:
        to = stepForward(caret_);
        break;
      case kPrevious:
        to = stepBack(caret_);
        break;
      case kDown:
        std::tie(to, keepX) = rowsAway(1);
        break;
      case kUp:
        std::tie(to, keepX) = rowsAway(-1);
        break;
      case kPageDown:
        std::tie(to, keepX) = rowsAway(visibleRows());
        break;
      case kPageUp:
        std::tie(to, keepX) = rowsAway(-visibleRows());
        break;
      case kRowStart:
        to = log_.row(row).start;
        break;
      case kRowEnd:
        to = log_.row(row).start + log_.row(row).text.size();
        break;
      case kTop:
        to = 0;
        break;
      case kBottom:
        to = log_.size();
        break;
    }
    moveCaret(to, extend);
    preferredX_ = keepX;
    return;
  }
  // Enter, Esc and the rest belong to the window.
  event->ignore();
}

void ResultsView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  // runsFocusHandler picks the focus reasons that are reported.
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

void ResultsView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ResultsView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // With Shift the anchor stays, and the selection reaches from it to the click.
  moveCaret(offsetAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  preferredX_ = -1;
}

void ResultsView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Below the viewport offsetAt gives a row that isn't visible yet, and moveCaret scrolls to it.
  // The press has already cleared preferredX_.
  moveCaret(offsetAt(event->position().toPoint()), true);
}

void ResultsView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) event->accept();
}

void ResultsView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, &ResultsView::copy);
  copyAction->setEnabled(selectionLength() > 0);
  menu.addSeparator();
  menu.addAction(QStringLiteral("全选(&A)"), this, &ResultsView::selectAll);
  // The menu lives on the stack, which works because exec returns only once it is closed.
  menu.exec(event->globalPos());
}

}  // namespace velorin::qt
