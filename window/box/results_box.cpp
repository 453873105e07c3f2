/*
 * Keeps a caret, an anchor and a first visible row over a log of wrapped lines, and turns keys,
 * pointer positions and program edits into changes of these three. The log maps offsets to rows,
 * and the cached character advances map offsets to x within a row; hit testing, caret boxes and
 * cells are built from the two. A change to the text goes to the log first, then the view and
 * selection return to the start, then the host is told. An offset at a wrapped row's break fits
 * two rows, so caretAtRowEnd_ travels with the caret and must be set whenever the caret is.
 */
#include "window/box/results_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "window/box/text_steps.h"
#include "window/box/wrap.h"

namespace velorin::box {

// An empty list of row starts means one row, so no line is broken until a font or a new width
// brings in the real wrapper.
ResultsBox::ResultsBox() : log_([](std::u16string_view) { return std::vector<std::uint32_t>{}; }) {}

void ResultsBox::setFont(AdvanceCache::Measure measure, int rowHeight) {
  advances_.reset(std::move(measure));
  // At least 1, because visibleRows() and the hit tests divide by it.
  rowHeight_ = std::max(1, rowHeight);
  rewrap();
}

void ResultsBox::setViewport(double width, double height) {
  width = std::max(1.0, width);
  height = std::max(1.0, height);
  const bool heightChanged = height != height_;
  // Stored before the rewrap below, which reads it through visibleRows() to decide what stays in
  // view.
  height_ = height;
  if (width != width_) {
    width_ = width;
    rewrap();
  } else if (heightChanged) {
    // As many rows fit as before, or not: the last row may come up further, or less far.
    scrollTo(firstRow_);
    if (host_) host_->rowsChanged();
  }
}

void ResultsBox::rewrap() {
  // Asked before the log is wrapped again: afterwards the same offset may have another row number,
  // and firstRow_ still counts the old rows.
  const std::size_t caretRowBefore = log_.rowOf(caret_);
  const bool caretWasInView =
      caretRowBefore >= firstRow_ && caretRowBefore < firstRow_ + visibleRows();
  // The wrapper reads width_ and advances_ through `this` when it is called, so both must be up to
  // date before any wrapping starts.
  log_.rewrap([this](std::u16string_view content) { return wrapRows(content, width_, advances_); });
  if (host_) host_->rowsChanged();
  // The rows above have changed length: keep the caret's row in view if it was, the top
  // otherwise, so that the view does not jump to an unrelated place.
  if (caretWasInView && firstRow_ > 0) ensureVisible(caret_);
  // Never past the last first row, as when a box scrolled to its end grows.
  scrollTo(firstRow_);
}

std::size_t ResultsBox::visibleRows() const {
  // The cast drops a partly shown row: a height of 95 with rows of 20 gives 4. A box lower than
  // one row still counts one, so that a page move goes somewhere.
  return std::max<std::size_t>(1, static_cast<std::size_t>(height_ / rowHeight_));
}

void ResultsBox::setText(std::u16string_view text) {
  // The old log is copied only for a host that hears of it.
  const std::u16string removed = host_ ? log_.text() : std::u16string();
  // The host hears of rows, scrolling and selection from in here, and of the text itself only
  // afterwards.
  replaceLog(text);
  if (host_ && (!removed.empty() || !text.empty())) host_->textChanged(0, removed, text);
}

void ResultsBox::replaceLog(std::u16string_view text) {
  log_.setText(text);
  // Text set as a whole counts as unmodified; prepend() leaves the flag as it is, and
  // replaceSelectionByProgram() sets it.
  modified_ = false;
  textReplaced();
}

// Empty text still sends the caret and the view home; only textChanged is held back.
void ResultsBox::prepend(std::u16string_view text) {
  log_.prepend(text);
  textReplaced();
  if (host_ && !text.empty()) host_->textChanged(0, {}, text);
}

void ResultsBox::replaceSelectionByProgram(std::u16string_view inserted, bool) {
  const std::size_t start = selectionStart();
  const std::size_t end = selectionEnd();
  inserted = withinLimit(inserted, end - start);
  // Nothing to put in and nothing to take out: the caret, the view and modified_ stay as they are.
  if (inserted.empty() && start == end) return;
  const std::u16string removed = log_.text(start, end - start);
  if (start == 0 && end == 0) {
    log_.prepend(inserted);
  } else {
    // With "abcdef", 2 to 4 selected and "X" inserted, this joins "ab", "X" and "ef"; the caret
    // then goes to 3 and the host is told that "cd" went.
    std::u16string text = log_.text(0, start);
    text.append(inserted).append(log_.text(end, size() - end));
    log_.setText(text);
  }
  textReplaced();
  modified_ = true;
  // Must follow textReplaced(), which puts the caret at 0. `start` was read before that, as
  // selectionStart() would now give 0.
  select(start + inserted.size(), start + inserted.size());
  if (host_) host_->textChanged(start, removed, inserted);
}

void ResultsBox::setTextByProgram(std::u16string_view text) {
  // The host gets only the two sizes here, not the texts, so the old log need not be copied; its
  // size has to be read before it is replaced.
  const std::size_t before = size();
  replaceLog(text);
  if (host_) host_->textSetUntold(before, size());
}

long ResultsBox::scrollLines(long lines) {
  const std::size_t before = firstRow_;
  scrollBy(lines);
  // The rows really moved, which the ends of the log may cut short: asked for -5 at row 2, it
  // returns -2.
  return static_cast<long>(firstRow_) - static_cast<long>(before);
}

std::optional<Point> ResultsBox::pointOf(std::size_t offset) const {
  const std::optional<Box> found = characterBox(offset);
  if (!found) return std::nullopt;
  return Point{found->x, found->y};
}

// Expects the new text in the log already. All fields are set before the first call to the host,
// which may read them back. firstRow_ is set directly, not by scrollTo(), so that scrolled() goes
// out even if the view was at the top.
void ResultsBox::textReplaced() {
  anchor_ = caret_ = 0;
  caretAtRowEnd_ = false;
  column_.reset();
  firstRow_ = 0;
  if (host_) {
    host_->rowsChanged();
    host_->scrolled();
    host_->selectionChanged();
  }
}

std::size_t ResultsBox::lastFirstRow() const {
  // The min keeps the unsigned difference from wrapping: 30 rows with 10 visible give 20, 3 rows
  // give 0.
  return rowCount() - std::min(rowCount(), visibleRows());
}

// Any row may be asked for; it is cut to the last first row, and the host hears nothing if the
// view stays put.
void ResultsBox::scrollTo(std::size_t firstRow) {
  firstRow = std::min(firstRow, lastFirstRow());
  if (firstRow == firstRow_) return;
  firstRow_ = firstRow;
  notifyScroll();
}

void ResultsBox::scrollBy(long rows) {
  if (rows < 0) {
    // Negated unsigned: -LONG_MIN is not a long.
    const std::size_t up = std::size_t{0} - static_cast<std::size_t>(rows);
    scrollTo(firstRow_ - std::min(firstRow_, up));
  } else {
    scrollTo(firstRow_ + static_cast<std::size_t>(rows));
  }
}

// Scrolls no further than needed: a row above becomes the first, a row below the last. With rows
// 10 to 14 in view, row 20 gives a first row of 16.
void ResultsBox::ensureVisible(std::size_t offset) {
  const std::size_t row = log_.rowOf(offset);
  if (row < firstRow_) {
    scrollTo(row);
  } else if (row >= firstRow_ + visibleRows()) {
    scrollTo(row - visibleRows() + 1);
  }
}

void ResultsBox::setSelection(std::size_t start, std::size_t length) {
  start = std::min(start, size());
  // The length is cut to what is left after `start` before the two are added, so a huge length
  // selects to the end and cannot overflow.
  select(start, start + std::min(length, size() - start));
}

void ResultsBox::select(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, size());
  caret_ = std::min(caret, size());
  caretAtRowEnd_ = false;
  column_.reset();
  ensureVisible(anchor_);
  ensureVisible(caret_);
  // What does not fit is shown from its start: a long newest line from its first row.
  const std::size_t startRow = log_.rowOf(std::min(anchor_, caret_));
  // With 5 rows visible and a selection from row 0 to row 7, showing the caret scrolls to row 3,
  // and this brings the view back to row 0.
  if (startRow < firstRow_ || startRow >= firstRow_ + visibleRows()) scrollTo(startRow);
  notifySelection();
}

// Leaves the view where it is, unlike select().
void ResultsBox::selectAll() {
  anchor_ = 0;
  caret_ = size();
  caretAtRowEnd_ = false;
  column_.reset();
  notifySelection();
}

std::size_t ResultsBox::caretRow() const {
  const std::size_t row = log_.rowOf(caret_);
  // If a line wraps after 4 units, offset 4 is both the end of row 0 and the start of row 1; the
  // flag picks row 0. Where the row before ends its line the flag has no effect, so callers may
  // set it without checking for a wrap.
  if (caretAtRowEnd_ && row > 0 && log_.row(row).start == caret_ && !log_.row(row - 1).endsLine)
    return row - 1;
  return row;
}

namespace {

// A cluster lies within a line, and the lines here are short: this much text on either side
// is context enough to find its ends.
constexpr std::size_t kClusterContext = 64;

}  // namespace

std::size_t ResultsBox::characterAfter(std::size_t offset) const {
  if (offset >= size()) return size();
  return offset + nextCharacter(log_.text(offset, kClusterContext), 0, advances_.clusters());
}

std::size_t ResultsBox::characterBefore(std::size_t offset) const {
  if (offset == 0) return 0;
  const std::size_t from = offset - std::min(offset, kClusterContext);
  // The slice begins at `from`, so the position found in it is shifted back by that much.
  return from +
         previousCharacter(log_.text(from, offset - from), offset - from, advances_.clusters());
}

void ResultsBox::moveCaretTo(std::size_t offset, bool extend, bool rowEnd) {
  caret_ = std::min(offset, size());
  caretAtRowEnd_ = rowEnd;
  if (!extend) anchor_ = caret_;
  // Goes by caretRow(), not ensureVisible(), which would bring up the following row when End
  // leaves the caret at a wrapped row's break. caretAtRowEnd_ must therefore be set first. column_
  // is left to the callers.
  const std::size_t row = caretRow();
  if (row < firstRow_) {
    scrollTo(row);
  } else if (row >= firstRow_ + visibleRows()) {
    scrollTo(row - visibleRows() + 1);
  }
  notifySelection();
}

std::size_t ResultsBox::wordStep(std::size_t offset, bool forward) const {
  // A word of the log is an entry, the characters between two spaces, as a double click
  // takes it; the line break counts as a space. A step looks no further than the line
  // beyond the caret's: every line ends in a space and a break.
  const auto gap = [](char16_t unit) { return unit == u' ' || unit == u'\r' || unit == u'\n'; };
  // Skips the rest of the entry, then the gap: in "ab cd", a step from 0 lands on 3, and a step
  // back from 5 lands there too.
  if (forward) {
    const std::size_t end = log_.nextLineStart(log_.nextLineStart(offset));
    const std::u16string ahead = log_.text(offset, end - offset);
    std::size_t i = 0;
    while (i < ahead.size() && !gap(ahead[i])) ++i;
    while (i < ahead.size() && gap(ahead[i])) ++i;
    return offset + i;
  }
  if (offset == 0) return 0;
  // Looks from the unit before the caret, so that at the start of a line the search begins in the
  // line above.
  const std::size_t lineStart = log_.lineStartOf(offset - 1);
  const std::size_t start = lineStart > 0 ? log_.lineStartOf(lineStart - 1) : 0;
  const std::u16string behind = log_.text(start, offset - start);
  std::size_t i = behind.size();
  while (i > 0 && gap(behind[i - 1])) --i;
  while (i > 0 && !gap(behind[i - 1])) --i;
  return start + i;
}

void ResultsBox::move(Move move, bool extend) {
  const std::size_t row = caretRow();
  bool rowEnd = false;
  const auto rowsAway = [&](long delta) {
    // Measured only on the first of several vertical moves. Later ones reuse it, so a caret at x
    // 80 that passes through a short row returns to 80 in the next long one.
    if (!column_) column_ = advances_.width(log_.row(row).text, caret_ - log_.row(row).start);
    const long last = static_cast<long>(rowCount()) - 1;
    const long target = std::clamp(static_cast<long>(row) + delta, 0L, last);
    const Place place = placeInRow(static_cast<std::size_t>(target), *column_);
    rowEnd = place.rowEnd;
    return place.offset;
  };
  const long page = static_cast<long>(visibleRows());
  std::optional<double> keep;
  std::size_t to = caret_;
  switch (move) {
    case Move::Left:
      // Without Shift, a selection collapses to its near end and the caret does not step beyond
      // it.
      to = !extend && selectionLength() > 0 ? selectionStart() : characterBefore(caret_);
      break;
    case Move::Right:
      to = !extend && selectionLength() > 0 ? selectionEnd() : characterAfter(caret_);
      break;
    case Move::WordLeft:
      to = wordStep(caret_, false);
      break;
    case Move::WordRight:
      to = wordStep(caret_, true);
      break;
    case Move::Up:
      to = rowsAway(-1);
      keep = column_;
      // A Qt text view extends a selection from the first row to the start of the text,
      // and from the last to its end; a Windows edit box leaves it.
      if (extend && row == 0 && platform() == Platform::Linux) to = 0;
      break;
    case Move::Down:
      to = rowsAway(1);
      keep = column_;
      if (extend && row + 1 >= rowCount() && platform() == Platform::Linux) to = size();
      break;
    case Move::PageUp:
      to = rowsAway(-page);
      keep = column_;
      // The target was worked out from the row before scrolling. Moving both by a page keeps the
      // caret's height in the view: with 10 rows visible, first row 10 and caret row 12 become 20
      // and 22, if the log is long enough.
      scrollBy(-page);
      break;
    case Move::PageDown:
      to = rowsAway(page);
      keep = column_;
      scrollBy(page);
      break;
    case Move::Home:
      to = log_.row(row).start;
      break;
    case Move::End:
      to = log_.row(row).start + log_.row(row).text.size();
      // On a wrapped row this offset is also the next row's start; the flag keeps the caret here,
      // so a second End does not run on to the next row.
      rowEnd = true;
      break;
    case Move::Top:
      to = 0;
      break;
    case Move::Bottom:
      to = size();
      break;
  }
  moveCaretTo(to, extend, rowEnd);
  // Vertical moves put their column back; for all others `keep` is empty, and the next Up or Down
  // measures afresh.
  column_ = keep;
}

double ResultsBox::xOf(std::size_t offset) const {
  const ResultLog::Row r = log_.row(log_.rowOf(offset));
  return advances_.width(r.text, offset - std::min(offset, r.start));
}

ResultsBox::Place ResultsBox::placeInRow(std::size_t row, double x) const {
  const ResultLog::Row r = log_.row(row);
  double left = 0;
  for (std::size_t i = 0; i < r.text.size();) {
    const std::size_t at = i;
    const double w = advances_.advance(r.text, i);
    // The middle of a character decides: with characters 10 wide, x 14 gives offset 1 and x 16
    // gives offset 2. advance() has already moved `i` on, hence the copy in `at`.
    if (x < left + w / 2) return {r.start + at, false};
    left += w;
  }
  // Past the end: the end of the row's text, which is before the next row's first character.
  return {r.start + r.text.size(), true};
}

ResultsBox::Place ResultsBox::placeAt(double x, double y) const {
  const double rowsDown = std::floor(std::max(0.0, y) / rowHeight_);
  // The cap at 1e15 comes before the cast, since a double too large for the integer type has no
  // defined result. With first row 10 and rows of 20, y 45 gives row 12.
  const std::size_t row =
      std::min(firstRow_ + static_cast<std::size_t>(std::min(rowsDown, 1e15)), rowCount() - 1);
  return placeInRow(row, x);
}

std::size_t ResultsBox::offsetAt(double x, double y) const {
  return placeAt(x, y).offset;
}

void ResultsBox::pressAt(double x, double y, bool extend) {
  column_.reset();
  const Place place = placeAt(x, y);
  moveCaretTo(place.offset, extend, place.rowEnd);
}

// The bottom of the whole rows, not of the area: at height 95 with rows of 20 it is 80, and a
// pointer in the strip below already counts as outside.
double ResultsBox::rowsBottom() const {
  return static_cast<double>(visibleRows() * static_cast<std::size_t>(rowHeight_));
}

double ResultsBox::distanceOutside(Point at) const {
  if (at.y < 0) return -at.y;
  // The added 1 makes the first position below the rows count as outside: y 80 with a bottom of 80
  // gives 1, not 0.
  return at.y >= rowsBottom() ? at.y - rowsBottom() + 1 : 0;
}

void ResultsBox::autoScroll(Point at, std::size_t steps) {
  if (distanceOutside(at) <= 0) return;
  // Cut to the number of rows, beyond which scrolling has no effect, so that the count fits a long
  // and can be negated.
  const long rows = static_cast<long>(std::min<std::size_t>(steps, rowCount()));
  scrollBy(at.y < 0 ? -rows : rows);
  // After the scroll, so that the caret lands on a row of the new view.
  dragTo(at.x, at.y);
}

void ResultsBox::dragTo(double x, double y) {
  column_.reset();
  // height_ is at least 1, so the bounds are in order, as std::clamp requires. The anchor stays
  // and nothing scrolls here.
  const Place place = placeAt(x, std::clamp(y, 0.0, height_ - 1));
  caret_ = place.offset;
  caretAtRowEnd_ = place.rowEnd;
  notifySelection();
}

std::pair<std::size_t, std::size_t> ResultsBox::unitAround(std::size_t offset,
                                                           DragUnit unit) const {
  offset = std::min(offset, size());
  const std::size_t start = log_.lineStartOf(offset);
  if (unit == DragUnit::Line) return {start, log_.nextLineStart(offset)};
  // The entry lies within one line: look at that line only.
  const std::u16string line = log_.text(start, log_.lineContentEnd(offset) - start);
  // wordAt() counts from the line's start, so both ends are shifted back by `start`.
  const auto [from, to] = wordAt(line, offset - start);
  return {start + from, start + to};
}

void ResultsBox::selectEntryAt(double x, double y) {
  const auto [from, to] = unitAround(offsetAt(x, y), DragUnit::Word);
  anchor_ = from;
  caret_ = to;
  caretAtRowEnd_ = true;  // an entry ending a wrapped row keeps the caret on that row
  column_.reset();
  notifySelection();
}

void ResultsBox::selectLineAt(double x, double y) {
  const auto [from, to] = unitAround(offsetAt(x, y), DragUnit::Line);
  anchor_ = from;
  // After the line break, so the caret stands at the start of the next line; the view does not
  // scroll to follow it.
  caret_ = to;
  caretAtRowEnd_ = false;
  column_.reset();
  notifySelection();
}

bool ResultsBox::onSelection(Point at) const {
  // Negative coordinates are turned away before the cast below, which is not defined for them.
  if (selectionLength() == 0 || at.y < 0 || at.y >= rowsBottom() || at.x < 0) return false;
  const std::size_t row = firstRow_ + static_cast<std::size_t>(at.y / rowHeight_);
  if (row >= rowCount()) return false;
  const ResultLog::Row r = log_.row(row);
  double left = 0;
  for (std::size_t i = 0; i < r.text.size();) {
    const std::size_t offset = r.start + i;
    left += advances_.advance(r.text, i);
    // Tests the character under the pointer, not the nearest boundary: with characters 10 wide and
    // only offset 1 selected, x 16 is on the selection, though placeInRow() would give 2. Right of
    // the row's text nothing matches.
    if (at.x < left) return offset >= selectionStart() && offset < selectionEnd();
  }
  return false;
}

void ResultsBox::selectByPointer(std::size_t anchor, std::size_t caret) {
  // The view stays: it follows the pointer, which the caret may run ahead of by a word or a
  // line.
  anchor_ = std::min(anchor, size());
  caret_ = std::min(caret, size());
  caretAtRowEnd_ = false;
  column_.reset();
  notifySelection();
}

std::optional<ResultsBox::Box> ResultsBox::characterBox(std::size_t offset) const {
  offset = std::min(offset, size());
  return boxInRow(offset, log_.rowOf(offset));
}

std::optional<ResultsBox::Box> ResultsBox::caretBox() const {
  return boxInRow(caret_, caretRow());
}

std::optional<ResultsBox::Box> ResultsBox::boxInRow(std::size_t offset,
                                                    std::size_t rowIndex) const {
  if (rowIndex < firstRow_ || rowIndex >= firstRow_ + visibleRows()) return std::nullopt;
  const ResultLog::Row r = log_.row(rowIndex);
  // The width of a caret, kept at a row's end or inside a line break, where there is no character
  // to measure.
  double width = 1;
  if (offset >= r.start && offset < r.start + r.text.size()) {
    std::size_t i = offset - r.start;
    width = advances_.advance(r.text, i);
  }
  return Box{advances_.width(r.text, offset - std::min(offset, r.start)),
             static_cast<double>((rowIndex - firstRow_) * static_cast<std::size_t>(rowHeight_)),
             width, static_cast<double>(rowHeight_)};
}

std::pair<std::size_t, std::size_t> ResultsBox::selectionInRow(std::size_t index) const {
  const ResultLog::Row r = log_.row(index);
  const std::size_t rowEnd = r.start + r.text.size();
  // A row of which only the line break is selected counts as unselected. For a row of 5 units
  // starting at 10, a selection from 12 to 30 gives 2 to 5.
  if (selectionLength() == 0 || selectionStart() >= rowEnd || selectionEnd() <= r.start) {
    return {0, 0};
  }
  return {std::max(selectionStart(), r.start) - r.start,
          std::min(selectionEnd(), rowEnd) - r.start};
}

std::vector<Cell> ResultsBox::rowCells(std::size_t index) const {
  const ResultLog::Row r = log_.row(index);
  const auto [from, to] = selectionInRow(index);
  std::vector<Cell> cells;
  double x = 0;
  for (std::size_t i = 0; i < r.text.size();) {
    // Kept because advance() moves `i` to the next character; the difference is this character's
    // length. Its first unit decides whether it is drawn as selected.
    const std::size_t start = i;
    const double advance = advances_.advance(r.text, i);
    cells.push_back(
        {r.text.substr(start, i - start), x, advance, start >= from && start < to, false});
    x += advance;
  }
  return cells;
}

void ResultsBox::notifySelection() {
  if (host_) host_->selectionChanged();
}

void ResultsBox::notifyScroll() {
  if (host_) host_->scrolled();
}

}  // namespace velorin::box
