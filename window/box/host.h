#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "window/box/commands.h"
#include "window/box/keys.h"

namespace velorin::box {

// A point in a box's text area, in pixels from its top left: x across, y down.
struct Point {
  double x = 0;
  double y = 0;
};

// What became of text dragged out of a box, when the drag has ended.
enum class DropEffect { None, Copy, Move };

// One line of a context menu, as the front end shows it: the label carries its access key
// after "&"; the shortcut, when there is one, is shown beside it.
struct MenuEntry {
  Command command;
  std::u16string_view label;
  bool enabled;
  bool separatorBefore;
  std::optional<KeyChord> shortcut;
};

#ifdef _WIN32
inline constexpr Platform kNativePlatform = Platform::Windows;
#else
inline constexpr Platform kNativePlatform = Platform::Linux;
#endif

// What a box's model asks of the front end that shows it, as a portable editor asks its
// platform layer: each front end has one box base that answers it for both boxes. The
// notifications say what changed, for a repaint, the scroll bar, the caret and screen
// readers; the services are the platform's own. Every call has a harmless default, so that
// a test can listen to what it cares about.
class Host {
 public:
  virtual ~Host() = default;

  // `removed` was taken out at `offset` and `inserted` put in its place.
  virtual void textChanged(std::size_t offset, std::u16string_view removed,
                           std::u16string_view inserted) {
    (void)offset, (void)removed, (void)inserted;
  }
  // A change told by its extent, where the text removed may be too long to hand over.
  virtual void textReplaced(std::size_t offset, std::size_t removed, std::size_t inserted) {
    (void)offset, (void)removed, (void)inserted;
  }
  // The whole text set by a program in the way an edit box of many lines tells its parent
  // nothing of (WM_SETTEXT): shown and read as any change, with no change notice.
  virtual void textSetUntold(std::size_t removed, std::size_t inserted) {
    textReplaced(0, removed, inserted);
  }
  virtual void selectionChanged() {}
  // Something on screen changed (the shown stretch, an input method's preedit): a repaint.
  virtual void viewChanged() {}
  virtual void scrolled() {}
  // The rows, or how many of them fit, changed: the scroll bar.
  virtual void rowsChanged() {}
  // The margins changed: the text area is laid out again.
  virtual void marginsChanged() {}
  // Notices an edit box gives beyond the change of its text: text cut short by the limit, a
  // scroll by the scroll bar or the wheel, the box made read-only or editable again.
  enum class Notice { LimitReached, Scrolled, ReadOnlyChanged };
  virtual void notice(Notice notice) { (void)notice; }

  virtual Platform platform() const { return kNativePlatform; }
  virtual void setClipboard(std::u16string_view text) { (void)text; }
  // Nothing when the clipboard holds no text.
  virtual std::optional<std::u16string> clipboardText() const { return std::nullopt; }
  // Whether there is text to paste, without fetching it: a menu asks each time it opens.
  virtual bool clipboardHasText() const { return clipboardText().has_value(); }
  // X11's primary selection: what is selected, for a middle click elsewhere.
  virtual void setPrimarySelection(std::u16string_view text) { (void)text; }
  // What the primary selection holds; nothing where there is none or no text in it.
  virtual std::optional<std::u16string> primarySelectionText() const { return std::nullopt; }
  // While the pointer is held outside the text, the box asks for a tick every so often.
  virtual void startTicker(int intervalMs) { (void)intervalMs; }
  virtual void stopTicker() {}
  virtual void setCapture(bool captured) { (void)captured; }
  // Dragging a selection out: whether this front end can, how far the pointer must go with
  // the button held before a drag begins, and the drag itself, which returns when the text
  // has been dropped (in this box, another or another program) or the drag given up.
  virtual bool canDragOut() const { return false; }
  virtual double dragStartDistance() const { return 4; }
  virtual DropEffect dragOut(std::u16string_view text, bool mayMove) {
    (void)text, (void)mayMove;
    return DropEffect::None;
  }
  // The platform's double-click time and distance, which count a multiple click.
  virtual int doubleClickMs() const { return 500; }
  virtual double doubleClickDistance() const { return 4; }
  // Shows the menu at `at` and answers the command chosen, if any.
  virtual std::optional<Command> chooseFromMenu(std::span<const MenuEntry> entries, Point at) {
    (void)entries, (void)at;
    return std::nullopt;
  }
};

}  // namespace velorin::box
