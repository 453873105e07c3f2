#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/box/advance_cache.h"
#include "window/box/cell.h"
#include "window/box/edit_rules.h"
#include "window/box/editor.h"
#include "window/box/result_log.h"

namespace velorin::box {

// Everything the results box does that is neither drawing nor a platform's events: the log,
// its rows at the box's width, the caret and the selection, the keyboard and mouse commands,
// hit testing, scrolling, and what a screen reader reads. A front end measures characters,
// draws the rows from firstVisibleRow() on, and turns its events into these calls.
// Offsets count UTF-16 units, CR LF as two. Coordinates are in pixels from the top left of
// the text area (inside the box's margins), x across and y down.
class ResultsBox : public Editor {
 public:
  using Move = box::Move;

  struct Box {
    double x;
    double y;
    double width;
    double height;
  };

  ResultsBox();
  bool readOnly() const override { return true; }

  // A new font: every character is measured again when it is next needed, every line wrapped
  // again.
  void setFont(AdvanceCache::Measure measure, int rowHeight);
  // The text area's size; a new width wraps every line again. Tells the listener of new rows
  // when either changes, since the rows that fit change with the height.
  void setViewport(double width, double height);
  int rowHeight() const { return rowHeight_; }
  // Whole rows that fit, at least one.
  std::size_t visibleRows() const;
  double viewportWidth() const { return width_; }
  const AdvanceCache& advances() const { return advances_; }

  // The text. Replacing it, or putting a line on top, moves the caret home and the view to
  // the top, as an edit box does, and tells the host's textChanged what went and came.
  std::size_t size() const override { return log_.size(); }
  std::u16string text() const { return log_.text(); }
  std::u16string text(std::size_t start, std::size_t length) const override {
    return log_.text(start, length);
  }
  void setText(std::u16string_view text);
  // Costs in proportion to `text`, never to the log beneath it.
  void prepend(std::u16string_view text);

  std::size_t rowCount() const { return log_.rowCount(); }
  ResultLog::Row row(std::size_t index) const { return log_.row(index); }
  std::size_t rowOf(std::size_t offset) const { return log_.rowOf(offset); }

  std::size_t firstVisibleRow() const { return firstRow_; }
  // The last row can come up to the bottom of the box, no further.
  std::size_t lastFirstRow() const;
  void scrollTo(std::size_t firstRow);
  void scrollBy(long rows);
  void ensureVisible(std::size_t offset);

  Selection selection() const override { return {anchor_, caret_}; }
  // Past the end stops at the end; the caret goes to the selection's end. As when a program
  // sets an edit box's selection, the view scrolls to show it, the caret last.
  void setSelection(std::size_t start, std::size_t length);
  void select(std::size_t anchor, std::size_t caret) override;
  void selectAll() override;
  // `extend` (Shift) keeps the anchor and moves only the caret. The view follows the caret.
  void move(Move move, bool extend) override;
  // The row the caret is drawn in. A caret at a wrapped row's break belongs to the row before
  // when it got there by End or by a click right of that row, and to the next row otherwise.
  std::size_t caretRow() const;

  // The offset nearest to a point: the row under y, and in it the character boundary nearest
  // to x. Above the text gives the first row, below it the last.
  std::size_t offsetAt(double x, double y) const;
  // A press of the mouse button: the caret to the point, the anchor with it unless `extend`.
  void pressAt(double x, double y, bool extend);
  // The button held and moved: the caret follows within the rows in view. Held above or
  // below them, the pointer's ticks scroll the view (autoScroll).
  void dragTo(double x, double y);
  // A double click: the entry under the point, the characters between two spaces.
  void selectEntryAt(double x, double y);
  // A triple click: the line under the point, with its line break.
  void selectLineAt(double x, double y);

  // The x of `offset` within its row.
  double xOf(std::size_t offset) const;
  // The box of the character at `offset` (a caret-wide box at a row's end); nothing where it
  // is scrolled out of sight.
  std::optional<Box> characterBox(std::size_t offset) const;
  // Where the caret is drawn, as characterBox(caret()) but in the caret's own row.
  std::optional<Box> caretBox() const;
  // The part of row `index` that is selected, as offsets into the row's text; empty when none.
  std::pair<std::size_t, std::size_t> selectionInRow(std::size_t index) const;
  // The characters of row `index`, from the left of the text area, as they are drawn.
  std::vector<Cell> rowCells(std::size_t index) const;

  // The edit messages' view: its lines are its rows.
  bool singleLine() const override { return false; }
  std::size_t lineCount() const override { return rowCount(); }
  std::size_t lineOf(std::size_t offset) const override { return rowOf(offset); }
  std::size_t lineStart(std::size_t line) const override { return row(line).start; }
  std::size_t lineLength(std::size_t line) const override { return row(line).text.size(); }
  std::size_t firstVisibleLine() const override { return firstRow_; }
  std::optional<Point> pointOf(std::size_t offset) const override;
  std::size_t offsetAtPoint(Point at) const override { return offsetAt(at.x, at.y); }
  Point areaSize() const override { return {width_, height_}; }
  void scrollCaretIntoView() override { ensureVisible(caret_); }
  long scrollLines(long lines) override;
  void scrollToLine(std::size_t line) override { scrollTo(line); }
  std::size_t lastFirstLine() const override { return lastFirstRow(); }
  std::size_t visibleLines() const override { return visibleRows(); }
  void wheel(long delta, long perNotch) override { scrollBy(wheel_.rowsFor(delta, perNotch)); }
  void setTextByProgram(std::u16string_view text) override;
  // The caret after the new text. On top of the log (where the window itself puts its
  // lines) it costs what the new text costs; anywhere else the whole text is rebuilt.
  void replaceSelectionByProgram(std::u16string_view text, bool undoable) override;

 protected:
  void pressAtPoint(Point at, bool extend) override { pressAt(at.x, at.y, extend); }
  void dragToPoint(Point at) override { dragTo(at.x, at.y); }
  double distanceOutside(Point at) const override;
  // Rows at a time, towards the side the pointer is on.
  void autoScroll(Point at, std::size_t steps) override;
  void selectWordAtPoint(Point at) override { selectEntryAt(at.x, at.y); }
  void selectLineAtPoint(Point at) override { selectLineAt(at.x, at.y); }
  // A word is an entry, as a double click takes it.
  std::pair<std::size_t, std::size_t> unitAround(std::size_t offset, DragUnit unit) const override;
  bool onSelection(Point at) const override;
  void selectByPointer(std::size_t anchor, std::size_t caret) override;

 private:
  // An offset in a row and whether it is that row's end, where a wrapped row's caret stays.
  struct Place {
    std::size_t offset;
    bool rowEnd;
  };
  Place placeInRow(std::size_t row, double x) const;
  Place placeAt(double x, double y) const;
  std::size_t offsetInRow(std::size_t row, double x) const { return placeInRow(row, x).offset; }
  std::size_t wordStep(std::size_t offset, bool forward) const;
  double rowsBottom() const;
  std::optional<Box> boxInRow(std::size_t offset, std::size_t rowIndex) const;
  std::size_t characterAfter(std::size_t offset) const;
  std::size_t characterBefore(std::size_t offset) const;
  void rewrap();
  // The whole log replaced, the view and the selection back at its start.
  void replaceLog(std::u16string_view text);
  void textReplaced();
  void moveCaretTo(std::size_t offset, bool extend, bool rowEnd = false);
  void notifySelection();
  void notifyScroll();

  AdvanceCache advances_;
  ResultLog log_;
  int rowHeight_ = 1;
  double width_ = 1;
  double height_ = 1;
  std::size_t firstRow_ = 0;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  bool caretAtRowEnd_ = false;    // see caretRow()
  std::optional<double> column_;  // the x that Up and Down keep, once one of them is pressed
  WheelSteps wheel_;
};

}  // namespace velorin::box
