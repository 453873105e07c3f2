/*
 * Answers questions about a box's text in units, spans and screen pieces, for an input box of one
 * row and a results box of wrapped rows. Both adapters hold only a reference to their box and read
 * it afresh on every call, so the box must outlive them. The free functions at the end know
 * nothing of either box: they build their moves on size() and around() alone, and depend on
 * around() giving a span that starts at or before the offset.
 */
#include "window/box/text_units.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "window/box/input_box.h"
#include "window/box/results_box.h"
#include "window/box/text_steps.h"

namespace velorin::box {

namespace {

// The start is limited first, so that std::clamp gets a lower bound no greater than its upper one.
// A reversed span becomes empty: {8, 3} in a text of 5 gives {5, 5}.
TextSpan clamped(TextSpan span, std::size_t size) {
  const std::size_t start = std::min(span.start, size);
  return {start, std::clamp(span.end, start, size)};
}

bool isLineBreak(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

// The character that holds `offset`, by the steps the box's caret takes, in `text` (a whole
// text, or a row of one that no character crosses).
TextSpan characterIn(std::u16string_view text, std::size_t offset, const Clusters& clusters) {
  // Stepping on and then back finds both edges even from inside a cluster. The min keeps the start
  // at or before `offset` should the step back not land there.
  const std::size_t next = nextCharacter(text, offset, clusters);
  return {std::min(previousCharacter(text, next, clusters), offset), next};
}

// An entry of the results, `字:zzpp` with the spaces after it, in a line without its break.
TextSpan entryIn(std::u16string_view line, std::size_t offset) {
  // An entry starts at 0 or at a non-space after a space, so trailing spaces stay with the entry
  // before them. In `a:1  b:2`, offset 3 gives {0, 5}. `offset` must lie inside the line, as
  // line[i] is read unchecked.
  const auto startsEntry = [&](std::size_t i) {
    return i == 0 || (line[i - 1] == u' ' && line[i] != u' ');
  };
  std::size_t start = offset;
  while (!startsEntry(start)) --start;
  std::size_t end = offset + 1;
  while (end < line.size() && !startsEntry(end)) ++end;
  return {start, end};
}

// The row whose text or line break holds `offset`, whichever row the caret would show it on.
std::size_t rowHolding(const ResultsBox& box, std::size_t offset) {
  // rowOf may pick either row where two meet. The loops settle on the last row that starts at or
  // before `offset`, which at the end of the text is the last row.
  std::size_t row = box.rowOf(offset);
  while (row + 1 < box.rowCount() && box.row(row + 1).start <= offset) ++row;
  while (row > 0 && box.row(row).start > offset) --row;
  return row;
}

}  // namespace

// ---- the input box: one row, the model's character and word steps ----

std::size_t InputBoxUnits::size() const {
  return box_.size();
}

std::u16string InputBoxUnits::text(TextSpan span) const {
  // Without the clamp, substr would throw for a start past the end.
  span = clamped(span, size());
  return box_.text().substr(span.start, span.end - span.start);
}

TextSpan InputBoxUnits::around(TextUnit unit, std::size_t offset) const {
  const std::u16string& text = box_.text();
  switch (unit) {
    case TextUnit::Character:
      if (offset >= text.size()) return {text.size(), text.size()};
      return characterIn(text, offset, box_.advances().clusters());
    case TextUnit::Word: {
      if (text.empty()) return {};
      // At the end, the last word: a line has no break after which a caret would stand alone.
      offset = std::min(offset, previousCharacter(text, text.size()));
      // The end takes in the spaces after the word, and stepping back from it gives the start: in
      // `ab cd`, offset 1 gives end 3 and start 0. The loop below holds the start at or before
      // `offset`, as `around` promises.
      const std::size_t end = nextWordStart(text, offset);
      std::size_t start = previousWordStart(text, end);
      while (start > offset) start = previousWordStart(text, start);
      return {start, end};
    }
    // One row holds the whole text, so these four units are the same span.
    case TextUnit::Line:
    case TextUnit::Paragraph:
    case TextUnit::Page:
    case TextUnit::Document:
      break;
  }
  return {0, text.size()};
}

std::vector<RowPiece> InputBoxUnits::pieces(TextSpan span) const {
  span = clamped(span, size());
  if (span.empty()) return {};
  // In a line the text engine reordered, a range may be drawn in several stretches.
  std::vector<std::pair<double, double>> covered;
  // Cells carry no offset of their own here; it is counted up from the first one shown. Preedit
  // cells must not add to it, or every later cell would be matched against the wrong text.
  std::size_t offset = box_.firstShown();
  for (const Cell& cell : box_.visibleCells()) {
    if (cell.preedit) continue;  // not part of the text yet
    const std::size_t next = offset + cell.text.size();
    if (next > span.start && offset < span.end) covered.emplace_back(cell.x, cell.x + cell.width);
    offset = next;
  }
  // Sorting by left edge puts stretches that touch on screen next to each other, whatever their
  // order in the text.
  std::sort(covered.begin(), covered.end());
  std::vector<RowPiece> pieces;
  for (const auto& [left, right] : covered) {
    // Gaps of up to half a pixel are closed. Cells at 0 to 8, 8 to 16 and 24 to 32 become two
    // pieces, at 0 with width 16 and at 24 with width 8.
    if (!pieces.empty() && left <= pieces.back().x + pieces.back().width + 0.5) {
      pieces.back().width = std::max(pieces.back().width, right - pieces.back().x);
    } else {
      pieces.push_back({0, left, right - left});
    }
  }
  return pieces;
}

std::size_t InputBoxUnits::offsetAt(double x, long) const {
  return box_.offsetAt(x);
}

TextSpan InputBoxUnits::inView() const {
  std::size_t end = box_.firstShown();
  for (const Cell& cell : box_.visibleCells()) {
    if (!cell.preedit) end += cell.text.size();
  }
  return {box_.firstShown(), end};
}

long InputBoxUnits::rowFromTop(std::size_t) const {
  return 0;
}

std::size_t InputBoxUnits::rowsInView() const {
  return 1;
}

TextSpan InputBoxUnits::selection() const {
  return {box_.selectionStart(), box_.selectionEnd()};
}

std::size_t InputBoxUnits::caret() const {
  return box_.caret();
}

// ---- the results box: wrapped rows, lines of the log, entries as words ----

std::size_t ResultsBoxUnits::size() const {
  return box_.size();
}

std::u16string ResultsBoxUnits::text(TextSpan span) const {
  span = clamped(span, size());
  return box_.text(span.start, span.end - span.start);
}

// A row runs to the start of the next, so its span includes a line break that the row's text
// leaves out.
TextSpan ResultsBoxUnits::rowSpan(std::size_t row) const {
  const std::size_t start = box_.row(row).start;
  return {start, row + 1 < box_.rowCount() ? box_.row(row + 1).start : size()};
}

// Widens from the row at `offset` to the wrapped rows of the same line: up until the row above
// ends a line, down until a row ends this one or the text runs out.
TextSpan ResultsBoxUnits::lineSpan(std::size_t offset) const {
  std::size_t first = rowHolding(box_, offset);
  std::size_t last = first;
  while (first > 0 && !box_.row(first - 1).endsLine) --first;
  while (!box_.row(last).endsLine && last + 1 < box_.rowCount()) ++last;
  return {box_.row(first).start, rowSpan(last).end};
}

double ResultsBoxUnits::xInRow(std::size_t row, std::size_t offset) const {
  const ResultLog::Row shown = box_.row(row);
  // The inner min keeps the unsigned subtraction from wrapping. For a row at 10 with 4 units,
  // offset 7 gives 0, 12 gives 2 and 20 gives 4.
  const std::size_t within = std::min(offset - std::min(offset, shown.start), shown.text.size());
  return box_.advances().width(shown.text, within);
}

TextSpan ResultsBoxUnits::around(TextUnit unit, std::size_t offset) const {
  offset = std::min(offset, size());
  const std::size_t row = rowHolding(box_, offset);
  const ResultLog::Row shown = box_.row(row);
  const std::size_t contentEnd = shown.start + shown.text.size();
  switch (unit) {
    case TextUnit::Character:
      if (offset >= size()) return {size(), size()};
      // A line break, CR LF, is one character.
      if (offset >= contentEnd) return {contentEnd, rowSpan(row).end};
      {
        // characterIn works within the row's text, so the row's start is taken off the offset and
        // put back on both ends.
        const TextSpan in =
            characterIn(shown.text, offset - shown.start, box_.advances().clusters());
        return {shown.start + in.start, shown.start + in.end};
      }
    case TextUnit::Word: {
      // Entries are sought in the whole line, not the row, so that one split by wrapping still
      // comes back in one piece.
      const TextSpan line = lineSpan(offset);
      std::u16string content = text(line);
      while (!content.empty() && isLineBreak(content.back())) content.pop_back();
      const std::size_t breakStart = line.start + content.size();
      // Here `offset` is on the line break, which is a unit of its own, or at the end of the text.
      if (content.empty() || offset >= breakStart) {
        if (offset < line.end) return {breakStart, line.end};
        // At the very end: the last entry, unless a line break ends the text.
        if (line.end > line.start && line.end == breakStart) {
          const TextSpan entry = entryIn(content, content.size() - 1);
          return {line.start + entry.start, line.start + entry.end};
        }
        return {size(), size()};
      }
      const TextSpan entry = entryIn(content, offset - line.start);
      return {line.start + entry.start, line.start + entry.end};
    }
    case TextUnit::Line:
      return rowSpan(row);
    case TextUnit::Paragraph:
      return lineSpan(offset);
    case TextUnit::Page: {
      const auto perPage = static_cast<long>(box_.visibleRows());
      const auto fromTop = static_cast<long>(row) - static_cast<long>(box_.firstVisibleRow());
      // Division truncates toward zero, so rows above the view need rounding away from it. With 10
      // rows in view from row 25, row 12 is 13 above: -(22 / 10) is page -2, rows 5 to 14.
      // visibleRows() must be at least 1.
      const long page = fromTop >= 0 ? fromTop / perPage : -((-fromTop + perPage - 1) / perPage);
      // Pages are counted from the view, so that the rows above it end where it begins.
      const long top = static_cast<long>(box_.firstVisibleRow()) + page * perPage;
      // The topmost page may be cut short: a `top` of -5 with 10 rows to a page leaves rows 0 to
      // 4.
      const long first = std::max(0L, top);
      const long last = std::min(static_cast<long>(box_.rowCount()), top + perPage) - 1;
      return {box_.row(static_cast<std::size_t>(first)).start,
              rowSpan(static_cast<std::size_t>(last)).end};
    }
    case TextUnit::Document:
      break;
  }
  return {0, size()};
}

std::vector<RowPiece> ResultsBoxUnits::pieces(TextSpan span) const {
  span = clamped(span, size());
  if (span.empty()) return {};
  const std::size_t top = box_.firstVisibleRow();
  const std::size_t bottom = std::min(box_.rowCount(), top + box_.visibleRows());
  const std::size_t first = std::max(rowHolding(box_, span.start), top);
  // `last` is one past the final row. Looking up span.end - 1 keeps a span that ends at a row's
  // start from claiming that row; the span is not empty here, so the subtraction cannot wrap. A
  // span wholly out of view leaves first >= last and no pieces.
  const std::size_t last = std::min(rowHolding(box_, span.end - 1) + 1, bottom);
  std::vector<RowPiece> found;
  for (std::size_t row = first; row < last; ++row) {
    const double left = xInRow(row, std::max(span.start, box_.row(row).start));
    const double right = xInRow(row, span.end);
    // A line break alone takes no room on screen.
    if (right > left) found.push_back({row - top, left, right - left});
  }
  return found;
}

std::size_t ResultsBoxUnits::offsetAt(double x, long row) const {
  const double height = box_.rowHeight();
  // Aims at the middle of the row, away from the edges it shares with its neighbours: row 2 at a
  // height of 20 gives y 50.
  return box_.offsetAt(x, (static_cast<double>(row) + 0.5) * height);
}

TextSpan ResultsBoxUnits::inView() const {
  const std::size_t top = box_.firstVisibleRow();
  const std::size_t bottom = std::min(box_.rowCount(), top + box_.visibleRows());
  return {box_.row(top).start, rowSpan(bottom - 1).end};
}

long ResultsBoxUnits::rowFromTop(std::size_t offset) const {
  // Both rows are made signed before subtracting, since a row above the view must come out
  // negative.
  return static_cast<long>(rowHolding(box_, std::min(offset, size()))) -
         static_cast<long>(box_.firstVisibleRow());
}

std::size_t ResultsBoxUnits::rowsInView() const {
  return box_.visibleRows();
}

TextSpan ResultsBoxUnits::selection() const {
  return {box_.selectionStart(), box_.selectionEnd()};
}

std::size_t ResultsBoxUnits::caret() const {
  return box_.caret();
}

// ---- moving by units, the same for every box ----

std::size_t nextUnitStart(const TextUnits& units, TextUnit unit, std::size_t offset) {
  if (offset >= units.size()) return units.size();
  // The result is past `offset` even if around() returns an empty span, so loops over this
  // function make progress until the end.
  return std::max(units.around(unit, offset).end, offset + 1);
}

std::size_t previousUnitStart(const TextUnits& units, TextUnit unit, std::size_t offset) {
  offset = std::min(offset, units.size());
  if (offset == 0) return 0;
  const TextSpan here = units.around(unit, offset);
  // Inside a unit, its own start counts as the previous one. At a unit's start the one before is
  // found through offset - 1: with the words of `ab cd`, 5 goes to 3, and 3 goes to 0.
  if (here.start < offset) return here.start;
  return std::min(units.around(unit, offset - 1).start, offset - 1);
}

TextSpan expandToUnit(const TextUnits& units, TextUnit unit, TextSpan span) {
  return units.around(unit, std::min(span.start, units.size()));
}

// At most one of the two loops runs, by the sign of `count`, and `moved` carries that sign back.
// In `ab cd` by words, {0, 2} moved by 5 stops at {3, 5} and returns 1, while {0, 0} reaches {5,
// 5} and returns 2.
int moveByUnits(const TextUnits& units, TextUnit unit, int count, TextSpan& span) {
  const bool collapsed = span.empty();
  std::size_t at = std::min(span.start, units.size());
  int moved = 0;
  for (; moved < count; ++moved) {
    const std::size_t next = nextUnitStart(units, unit, at);
    // A range with text lands only on a unit with text; a caret may stand at the very end.
    if (next == at || (!collapsed && next >= units.size())) break;
    at = next;
  }
  for (; moved > count; --moved) {
    const std::size_t previous = previousUnitStart(units, unit, at);
    if (previous == at) break;
    at = previous;
  }
  // With no step made the span stays as it was, not even widened to its unit.
  if (moved == 0) return 0;
  span = collapsed ? TextSpan{at, at} : units.around(unit, at);
  return moved;
}

// Unlike moveByUnits, either end may come to rest at the end of the text, and the result is not
// widened to whole units.
int moveEndByUnits(const TextUnits& units, bool end, TextUnit unit, int count, TextSpan& span) {
  std::size_t at = std::min(end ? span.end : span.start, units.size());
  int moved = 0;
  for (; moved < count; ++moved) {
    const std::size_t next = nextUnitStart(units, unit, at);
    if (next == at) break;
    at = next;
  }
  for (; moved > count; --moved) {
    const std::size_t previous = previousUnitStart(units, unit, at);
    if (previous == at) break;
    at = previous;
  }
  if (end) {
    span.end = at;
    // An end moved back past the start takes it along: {4, 6} with its end moved to 2 becomes {2,
    // 2}.
    span.start = std::min(span.start, at);
  } else {
    span.start = at;
    span.end = std::max(span.end, at);
  }
  return moved;
}

TextSpan followEdit(TextSpan span, std::size_t offset, std::size_t removed, std::size_t inserted) {
  const auto follow = [&](std::size_t at) {
    // With 4 units put in for 1 at offset 2, {5, 9} becomes {8, 12}. An end exactly at a pure
    // insertion shifts too, so {0, 4} becomes {3, 7} when 3 units go in at 0. The test also keeps
    // at - removed from wrapping.
    if (at >= offset + removed) return at - removed + inserted;
    return std::min(at, offset);
  };
  return {follow(span.start), follow(span.end)};
}

}  // namespace velorin::box
