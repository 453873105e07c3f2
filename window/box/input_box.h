#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/box/advance_cache.h"
#include "window/box/cell.h"
#include "window/box/editor.h"
#include "window/box/line_pieces.h"

namespace velorin::box {

// Everything the one-line input box does that is neither drawing nor a platform's events:
// the text, kept once; the caret and the selection; the key commands; undo and redo with a
// bounded history; an input method's preedit; and the stretch of text that is on screen.
// Nothing here walks the whole text to lay it out or to place the caret: the view starts at
// a character of the text and is measured from there, so a box of any length costs what it
// shows. Offsets count UTF-16 units; x is in pixels from the left of the text area.
class InputBox : public Editor {
 public:
  using Move = box::Move;
  using Erase = box::Erase;

  // The history keeps at most this many steps, and this many units of text beyond twice what
  // the box holds, dropping the oldest first: memory follows the box, not the length of a
  // session. The two newest steps always stay, so that the text from before a paste of any
  // size, and the paste itself, can always be taken back.
  static constexpr std::size_t kHistorySteps = 10000;
  static constexpr std::size_t kHistoryUnits = std::size_t{1} << 20;

  InputBox();

  void setFont(AdvanceCache::Measure measure);
  const AdvanceCache& advances() const { return advances_; }
  void setViewportWidth(double width);
  double viewportWidth() const { return width_; }

  bool readOnly() const override { return readOnly_; }
  // A program may make the line read-only, and editable again.
  bool setReadOnly(bool readOnly) override;
  const std::u16string& text() const { return text_; }
  std::u16string text(std::size_t start, std::size_t length) const override;
  std::size_t size() const override { return text_.size(); }
  // A replacement from the program: the caret to the end, the history forgotten.
  void setText(std::u16string_view text);

  Selection selection() const override { return {anchor_, caret_}; }
  // Past the end stops at the end; the caret goes to the selection's end.
  void setSelection(std::size_t start, std::size_t length);
  // The anchor and the caret as given (the caret may stand before the anchor).
  void select(std::size_t anchor, std::size_t caret) override;
  void selectAll() override;
  // Along the line: the moves between rows do nothing, Top and Bottom are Home and End.
  void move(Move move, bool extend) override;

  // Typing, pasting and the accessible interface's edits: the selection gives way.
  void insert(std::u16string_view text);
  // A paste or a drop: an undo step of its own, never joined to the typing around it.
  void insertStep(std::u16string_view text) override;
  void erase(Erase what) override;
  void removeSelection() override;
  // Replaces text[start, start + length) and leaves the caret after the new text.
  void replace(std::size_t start, std::size_t length, std::u16string_view text);

  bool canUndo() const override { return !readOnly_ && done_ > 0; }
  bool canRedo() const override { return !readOnly_ && done_ < history_.size(); }
  void undo() override;
  void redo() override;

  // What an input method composes, shown at the caret and not yet part of the text.
  // Starting a composition removes the selection, as typing would.
  // `formats` as the input method gives them; none: the whole preedit underlined.
  void setPreedit(std::u16string_view preedit, std::size_t cursor,
                  std::vector<PreeditFormat> formats = {});
  const std::u16string& preedit() const { return preedit_; }
  const std::vector<PreeditFormat>& preeditFormats() const { return preeditFormats_; }
  // The composition's result: `replaceFrom`/`replaceLength` (relative to the caret) first
  // give way, as an input method may correct what is before the caret.
  void commit(std::u16string_view text, long replaceFrom = 0, std::size_t replaceLength = 0);

  // The characters on screen, from the first shown one to the far edge.
  std::vector<Cell> visibleCells() const;
  std::size_t firstShown() const { return first_; }
  // The line's direction: a line that begins in a right-to-left script is laid out from the
  // right edge on Linux, as the platform's line edit does.
  bool rightToLeft() const { return line_ == Direction::RightToLeft; }
  // The caret's x on screen, inside the preedit while there is one.
  double caretX() const;
  // The x where the character at a text offset is drawn (after the preedit, for the one at
  // the caret), or nothing when it is scrolled out of sight.
  std::optional<double> xOf(std::size_t offset) const;
  double advanceAt(std::size_t offset) const;
  // The character boundary nearest to x; left or right of the box gives the first or last
  // shown boundary.
  std::size_t offsetAt(double x) const;
  // A press of the mouse button; `extend` is Shift.
  void pressAt(double x, bool extend);
  // The button held and moved: the caret follows within what is shown.
  void dragTo(double x);
  // A double click: the word under x.
  void selectWordAt(double x);

  // The line's height in pixels, for the formatting rectangle a program asks for.
  void setLineHeight(double height) { lineHeight_ = height; }

  // The edit messages' view: one line.
  bool singleLine() const override { return true; }
  std::size_t lineCount() const override { return 1; }
  std::size_t lineOf(std::size_t) const override { return 0; }
  std::size_t lineStart(std::size_t) const override { return 0; }
  std::size_t lineLength(std::size_t) const override { return text_.size(); }
  std::size_t firstVisibleLine() const override { return first_; }
  std::optional<Point> pointOf(std::size_t offset) const override;
  std::size_t offsetAtPoint(Point at) const override { return offsetAt(at.x); }
  Point areaSize() const override { return {width_, lineHeight_}; }
  void setTextByProgram(std::u16string_view text) override;
  void replaceSelectionByProgram(std::u16string_view text, bool undoable) override;
  // Half a pair waits for its other half; a lone half is dropped.
  void typeUnit(char16_t unit) override;
  void emptyUndoBuffer() override { forgetHistory(); }

 protected:
  void pressAtPoint(Point at, bool extend) override { pressAt(at.x, extend); }
  void dragToPoint(Point at) override { dragTo(at.x); }
  double distanceOutside(Point at) const override;
  // Characters at a time, towards the side the pointer is on.
  void autoScroll(Point at, std::size_t steps) override;
  void selectWordAtPoint(Point at) override { selectWordAt(at.x); }
  void selectLineAtPoint(Point) override { selectAll(); }
  std::pair<std::size_t, std::size_t> unitAround(std::size_t offset, DragUnit unit) const override;
  bool onSelection(Point at) const override;
  void selectByPointer(std::size_t anchor, std::size_t caret) override { moveTo(anchor, caret); }

 private:
  // Runs of one kind join into one step: typing, Backspace, Delete, and a composition with
  // the selection its start removed. The rest (a word erased, a paste, a cut, a drop, the
  // program's and a screen reader's edits) are steps of their own.
  struct Step {
    enum class Kind { Typing, EraseBefore, EraseAfter, Composition, Other };
    Kind kind;
    std::size_t offset;
    std::u16string removed;
    std::u16string inserted;
    std::size_t anchorBefore;
    std::size_t caretBefore;
  };

  // `before`: the selection an undo brings back, when it is not the one of the moment.
  void edit(std::size_t start, std::size_t length, std::u16string_view text, Step::Kind kind,
            std::optional<Selection> before = std::nullopt);
  void apply(std::size_t start, std::size_t length, std::u16string_view text);
  void record(Step step);
  void forgetHistory();
  void trimHistory();
  void moveTo(std::size_t anchor, std::size_t caret);
  // The start of the character that holds `offset`, or its end.
  std::size_t characterStart(std::size_t offset) const;
  std::size_t characterEnd(std::size_t offset) const;
  // The boundary nearest to x, or the start of the character under it.
  std::size_t hit(double x, bool nearestBoundary) const;
  void ensureCaretVisible();
  void fillRight();

  // Layout: the pieces from first_ in reading order, the preedit among them at the caret.
  // A reading position `v` is how far from the edge where the line begins (the left, or the
  // right in a right-to-left line) a piece's starting edge lies, skip_ already taken off.
  using Piece = LinePieces::Piece;
  std::size_t runCut() const;
  Piece pieceFrom(std::size_t start) const;
  Piece pieceHolding(std::size_t offset) const;
  Piece preeditPiece() const;
  template <typename Visit>
  void walk(Visit&& visit) const;
  // How far into `piece` (from its starting edge) the caret at `offset` stands.
  double within(const Piece& piece, bool preedit, std::size_t offset) const;
  // The box's character boundary where a click at `x` from the run's left edge lands.
  std::size_t boundaryInRun(const Piece& piece, double x) const;
  std::optional<double> caretReading(double limit) const;
  double left(double v, double width) const;
  double toView(double v) const;
  double roomBeforeEdge() const;
  void updateDirection();
  void placeRightToLeft();

  AdvanceCache advances_;
  std::u16string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::u16string preedit_;
  std::size_t preeditCursor_ = 0;
  double width_ = 1;
  std::size_t first_ = 0;  // the first piece shown at the edge where the line begins
  double skip_ = 0;        // how much of it is scrolled past that edge: a run may be wide
  LinePieces pieces_;
  Direction line_ = Direction::LeftToRight;
  double mirror_ = 0;  // where reading positions start in a right-to-left line
  std::vector<PreeditFormat> preeditFormats_;

  std::deque<Step> history_;
  std::size_t done_ = 0;  // steps of history_ in effect; those after it can be redone
  std::size_t historyUnits_ = 0;
  bool merging_ = false;  // the next typing or erasing may join the last step
  bool readOnly_ = false;
  double lineHeight_ = 0;
  char16_t highSurrogate_ = 0;  // the first half of a character typed in two messages
};

}  // namespace velorin::box
