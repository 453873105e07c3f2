#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "window/box/cell.h"
#include "window/box/commands.h"
#include "window/box/host.h"
#include "window/box/keys.h"
#include "window/box/moves.h"
#include "window/box/pointer.h"
#include "window/box/selection.h"

namespace velorin::box {

// What both boxes do alike, whatever their text: the keys by one table per box, the
// commands and the context menu, the pointer with its multiple clicks and its auto-scroll,
// the clipboards, and the rules of the edit messages. Each box's model derives from it and
// answers its hooks; a front end turns its events into these calls and answers the `Host`.
class Editor {
 public:
  virtual ~Editor() = default;
  Editor() = default;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  void setHost(Host* host) { host_ = host; }
  Host* host() const { return host_; }

  // What every box answers.
  virtual bool readOnly() const = 0;
  virtual std::size_t size() const = 0;
  virtual std::u16string text(std::size_t start, std::size_t length) const = 0;
  virtual Selection selection() const = 0;
  // The anchor and the caret as given (the caret may stand before the anchor); past the end
  // stops at the end.
  virtual void select(std::size_t anchor, std::size_t caret) = 0;
  virtual void selectAll() = 0;
  // `extend` (Shift) keeps the anchor and moves only the caret.
  virtual void move(Move move, bool extend) = 0;

  std::u16string selectedText() const;
  std::size_t caret() const { return selection().caret; }
  std::size_t anchor() const { return selection().anchor; }
  std::size_t selectionStart() const { return selection().start(); }
  std::size_t selectionEnd() const { return selection().end(); }
  std::size_t selectionLength() const { return selection().length(); }

  // Editing, in the boxes that edit; a read-only box refuses quietly.
  virtual bool canUndo() const { return false; }
  virtual bool canRedo() const { return false; }
  virtual void undo() {}
  virtual void redo() {}
  virtual void erase(Erase what) { (void)what; }
  virtual void removeSelection() {}
  // A paste or a drop at the caret: an undo step of its own.
  virtual void insertStep(std::u16string_view text) { (void)text; }

  // The keys: whether the box binds one (so that it comes before the window's shortcuts),
  // and pressing it. Typed text is not a key here: it goes to the box's insert.
  bool binds(Key key, Modifiers modifiers) const;
  bool pressKey(Key key, Modifiers modifiers);

  // The commands, and the context menu the host shows.
  bool canRun(Command command) const;
  void run(Command command);
  std::vector<MenuEntry> contextMenu() const;
  void openContextMenu(Point at);

  void copy();
  void cut();
  // A paste takes the text exactly as it is, line ends and all.
  void paste();
  void pastePrimarySelection();

  // The pointer: a press (its time in milliseconds, for multiple clicks), moves with the
  // button held, the release, and the host's ticks while it is held outside the text.
  // `clicks`: at least this many, where the platform has counted them itself (Windows sends
  // a double click as a message of its own). After a double or a triple click the button
  // held extends the selection by words or lines; a press in the selection may drag it out.
  void pointerPressed(Point at, bool extend, long long timeMs, int clicks = 1);
  void pointerMoved(Point at);
  void pointerReleased();
  // The platform took the pointer away (another window's capture, a menu): the drag ends
  // where it is, without a release.
  void pointerCaptureLost();
  void tick();
  bool dragging() const { return dragging_; }

  // Text dropped at `offset`, from anywhere; `move` is the drop's action where the text
  // came out of this box, which then gives it up. False where nothing was put in.
  bool drop(std::size_t offset, std::u16string_view text, bool move);

  // EM_SETSEL's request, by the one rule of both boxes.
  void selectByMessage(long start, long end);

  Platform platform() const { return host_ ? host_->platform() : kNativePlatform; }

  // What the edit messages ask of a box (edit_rules.h answers them): its lines, which are the
  // rows in the results box, where they are, and what only a program does.
  virtual bool singleLine() const = 0;
  virtual std::size_t lineCount() const = 0;
  virtual std::size_t lineOf(std::size_t offset) const = 0;
  virtual std::size_t lineStart(std::size_t line) const = 0;
  // Without its line break.
  virtual std::size_t lineLength(std::size_t line) const = 0;
  // The results box's first row on screen; the input box's first character on screen.
  virtual std::size_t firstVisibleLine() const = 0;
  // Where the character at `offset` stands in the text area; nothing where it is out of
  // sight.
  virtual std::optional<Point> pointOf(std::size_t offset) const = 0;
  virtual std::size_t offsetAtPoint(Point at) const = 0;
  // The text area's width and height.
  virtual Point areaSize() const = 0;
  virtual void scrollCaretIntoView() {}
  // Scrolls by whole lines and answers how many it went (negative: up).
  virtual long scrollLines(long lines) {
    (void)lines;
    return 0;
  }
  virtual void scrollToLine(std::size_t line) { (void)line; }
  virtual std::size_t lastFirstLine() const { return 0; }
  virtual std::size_t visibleLines() const { return 1; }
  virtual void wheel(long delta, long perNotch) { (void)delta, (void)perNotch; }
  // A program's WM_SETTEXT: the caret before the new text, the history forgotten.
  virtual void setTextByProgram(std::u16string_view text) = 0;
  // A program's EM_REPLACESEL: the caret after the new text.
  virtual void replaceSelectionByProgram(std::u16string_view text, bool undoable) {
    (void)text, (void)undoable;
  }
  // A unit typed by a message (WM_CHAR, WM_IME_CHAR) rather than by a key.
  virtual void typeUnit(char16_t unit) { (void)unit; }
  virtual void emptyUndoBuffer() {}
  // Whether the box is now as asked: the results box is never made editable.
  virtual bool setReadOnly(bool readOnly) { return readOnly == this->readOnly(); }

  // The most units a user may put in; nothing: no limit but memory.
  std::optional<std::size_t> limit() const { return limit_; }
  void setLimit(std::optional<std::size_t> limit) { limit_ = limit; }
  // Whether the user (or a program's replacement) has changed the text since it was set.
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  // Pixels between the box's frame and its text, on the left and on the right.
  struct Margins {
    int left = kTextMargin;
    int right = kTextMargin;
    bool operator==(const Margins&) const = default;
  };
  Margins margins() const { return margins_; }
  void setMargins(Margins margins);

 protected:
  // What a drag goes by: after one click the characters, after a double click words, after
  // a triple click lines.
  enum class DragUnit { Character, Word, Line };

  // The pointer's hooks: a press, a drag step that moves the caret within what is in view,
  // how far a point is outside the text (0 inside: the auto-scroll), a scroll of so many
  // steps towards it that takes the caret along, what a double and a triple click select, the word
  // or line around an offset, whether a point is on the selected text, and a selection made by the
  // pointer, whose view follows the caret alone.
  virtual void pressAtPoint(Point at, bool extend) = 0;
  virtual void dragToPoint(Point at) = 0;
  virtual double distanceOutside(Point at) const = 0;
  virtual void autoScroll(Point at, std::size_t steps) = 0;
  virtual void selectWordAtPoint(Point at) = 0;
  virtual void selectLineAtPoint(Point at) = 0;
  virtual std::pair<std::size_t, std::size_t> unitAround(std::size_t offset,
                                                         DragUnit unit) const = 0;
  virtual bool onSelection(Point at) const = 0;
  virtual void selectByPointer(std::size_t anchor, std::size_t caret) = 0;

  // What of `text` fits under the limit in place of `length` units; the host hears when
  // some of it does not.
  std::u16string_view withinLimit(std::u16string_view text, std::size_t length);

  Host* host_ = nullptr;
  bool modified_ = false;
  std::optional<std::size_t> limit_;

 private:
  std::span<const KeyBinding> bindings() const;
  void offerPrimarySelection();
  std::u16string outgoing(std::u16string_view text) const;
  void stopDragging();

  void dragStep(Point at);
  void extendByUnit();
  void startDraggingOut();

  // A text dragged out of this box, while the platform's drag runs: whether it was dropped
  // into this same box, and where, when moved there.
  struct Outgoing {
    Selection from;
    bool droppedHere;
    std::optional<std::size_t> droppedAt;
    std::size_t droppedLength = 0;
  };

  ClickCounter clicks_;
  bool dragging_ = false;
  bool ticking_ = false;
  Point dragPoint_;
  Margins margins_;
  DragUnit unit_ = DragUnit::Character;
  std::pair<std::size_t, std::size_t> clicked_;  // the word or line a multiple click took
  std::optional<Point> pressInSelection_;        // a press that may yet drag the text out
  std::optional<Outgoing> outgoing_;
};

// The results' text as the platform's clipboard wants it: Windows keeps CR LF, Linux takes LF.
std::u16string clipboardForm(std::u16string_view text, Platform platform);

}  // namespace velorin::box
