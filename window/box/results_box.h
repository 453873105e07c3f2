#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "window/box/advance_cache.h"
#include "window/box/result_log.h"

namespace velorin::box {

// Everything the results box does that is neither drawing nor a platform's events: the log,
// its rows at the box's width, the caret and the selection, the keyboard and mouse commands,
// hit testing, scrolling, and what a screen reader reads. A front end measures characters,
// draws the rows from firstVisibleRow() on, and turns its events into these calls.
// Offsets count UTF-16 units, CR LF as two. Coordinates are in pixels from the top left of
// the text area (inside the box's margins), x across and y down.
class ResultsBox {
 public:
  // What changed, for the front end to repaint, move its scroll bar and tell screen readers.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void selectionChanged() {}
    virtual void scrolled() {}
    virtual void rowsChanged() {}
  };

  enum class Move {
    Left,
    Right,
    Up,  // Up, Down and the page moves keep the column where the caret began them
    Down,
    PageUp,
    PageDown,
    RowStart,  // Home
    RowEnd,    // End
    Top,       // Ctrl+Home
    Bottom,    // Ctrl+End
  };

  struct Box {
    double x;
    double y;
    double width;
    double height;
  };

  ResultsBox();
  ResultsBox(const ResultsBox&) = delete;
  ResultsBox& operator=(const ResultsBox&) = delete;

  void setListener(Listener* listener) { listener_ = listener; }

  // A new font: every character is measured again when it is next needed, every line wrapped
  // again.
  void setFont(AdvanceCache::Measure measure, int rowHeight);
  // The text area's size; a new width wraps every line again. Tells the listener of new rows
  // when either changes, since the rows that fit change with the height.
  void setViewport(double width, double height);
  int rowHeight() const { return rowHeight_; }
  // Whole rows that fit, at least one.
  std::size_t visibleRows() const;
  const AdvanceCache& advances() const { return advances_; }

  // The text. Replacing it, or putting a line on top, moves the caret home and the view to
  // the top, as an edit box does.
  std::size_t size() const { return log_.size(); }
  std::u16string text() const { return log_.text(); }
  std::u16string text(std::size_t start, std::size_t length) const {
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

  std::size_t anchor() const { return anchor_; }
  std::size_t caret() const { return caret_; }
  std::size_t selectionStart() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  std::size_t selectionLength() const { return selectionEnd() - selectionStart(); }
  std::u16string selectedText() const { return log_.text(selectionStart(), selectionLength()); }
  // Past the end stops at the end; the caret goes to the selection's end. The view stays.
  void setSelection(std::size_t start, std::size_t length);
  void selectAll();
  // `extend` (Shift) keeps the anchor and moves only the caret. The view follows the caret.
  void move(Move move, bool extend);

  // The offset nearest to a point: the row under y, and in it the character boundary nearest
  // to x. Above the text gives the first row, below it the last.
  std::size_t offsetAt(double x, double y) const;
  // A press of the mouse button: the caret to the point, the anchor with it unless `extend`.
  void pressAt(double x, double y, bool extend);
  // The button held and moved: the caret follows, and a point above or below the box scrolls
  // the view a row towards it.
  void dragTo(double x, double y);
  // A double click: the entry under the point, the characters between two spaces.
  void selectEntryAt(double x, double y);

  // The x of `offset` within its row.
  double xOf(std::size_t offset) const;
  // The box of the character at `offset` (a caret-wide box at a row's end); nothing where it
  // is scrolled out of sight.
  std::optional<Box> characterBox(std::size_t offset) const;
  // The part of row `index` that is selected, as offsets into the row's text; empty when none.
  std::pair<std::size_t, std::size_t> selectionInRow(std::size_t index) const;

 private:
  std::size_t offsetInRow(std::size_t row, double x) const;
  std::size_t characterAfter(std::size_t offset) const;
  std::size_t characterBefore(std::size_t offset) const;
  void rewrap();
  void textReplaced();
  void moveCaretTo(std::size_t offset, bool extend);
  void notifySelection();
  void notifyScroll();

  AdvanceCache advances_;
  ResultLog log_;
  Listener* listener_ = nullptr;
  int rowHeight_ = 1;
  double width_ = 1;
  double height_ = 1;
  std::size_t firstRow_ = 0;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::optional<double> column_;  // the x that Up and Down keep, once one of them is pressed
};

}  // namespace velorin::box
