#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "window/box/advance_cache.h"
#include "window/box/cell.h"
#include "window/box/editor.h"
#include "window/box/host.h"
#include "window/win32/box_border.h"
#include "window/win32/cell_painter.h"
#include "window/win32/drag_drop/drop_target.h"
#include "window/win32/uia/box_automation.h"

namespace velorin::win32 {

class TextBoxAccessible;

// The window of a box of ours, whatever its model, and the host its portable editor asks:
// the HWND, the font and the DC it is measured in, the system caret, the mouse captured for
// a drag and the ticker that keeps it scrolling, the clipboard, the context menu, the focus
// notifications an edit box sends, the accessible object, the border, the frame of every
// paint (off screen, in the colours the parent picks, then copied at once), and the edit
// messages, which edit_messages.h unpacks for the portable rules of both boxes. Win32's keys and
// mouse messages become the editor's calls here, once. A box derives from BoxWindowOf<Box>, which
// registers its class, and says only what differs: its own messages, its drawing, where its caret
// stands.
class BoxWindow : public box::Host {
 public:
  ~BoxWindow() override;
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  HWND handle() const { return window_; }
  // What a screen reader hears the box called and described as.
  void setAccessibleTexts(std::wstring name, std::wstring description);
  // What UI Automation reads and hears of the box.
  uia::BoxAutomation& automation() { return *automation_; }
  // Whether the border comes from the visual style (false: the classic sunken edge).
  bool themedBorder() const { return border_.themed(); }

  // What the editor asks of Windows.
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override;
  void selectionChanged() override;
  void viewChanged() override;
  void scrolled() override;
  void rowsChanged() override;
  void marginsChanged() override;
  void notice(Notice notice) override;
  // A change told by its extent: `removed` units at `offset` gave way to `inserted`.
  void textReplaced(std::size_t offset, std::size_t removed, std::size_t inserted) override;
  void textSetUntold(std::size_t removed, std::size_t inserted) override;
  void setClipboard(std::u16string_view text) override;
  std::optional<std::u16string> clipboardText() const override;
  bool clipboardHasText() const override;
  void startTicker(int intervalMs) override;
  void stopTicker() override;
  void setCapture(bool captured) override;
  bool canDragOut() const override;
  double dragStartDistance() const override;
  box::DropEffect dragOut(std::u16string_view text, bool mayMove) override;
  int doubleClickMs() const override;
  double doubleClickDistance() const override;
  std::optional<box::Command> chooseFromMenu(std::span<const box::MenuEntry> entries,
                                             box::Point at) override;

 protected:
  // `editor` is the box's model, a member of BoxWindowOf: it is not yet made while this
  // runs, so the box's constructor attaches it with attach(), which also measures it in the
  // system font until the parent sets one.
  // `controlsAsSpaces`: the box shows a line break and other control characters as spaces.
  BoxWindow(HWND window, box::Editor& editor, bool controlsAsSpaces);
  // `units` read the model for UI Automation, which knows the box as `automationId`.
  void attach(const wchar_t* automationId, std::unique_ptr<box::TextUnits> units);
  // Before the model goes: UI Automation's objects and the drop target let go of it.
  void detachModel() {
    automation_.reset();
    dropTarget_.reset();
  }
  // Every message of the window; the box's own answers come first, from ownMessage.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The box's own messages (the input method's): the answer,
  // or nothing to leave the message to the base.
  virtual std::optional<LRESULT> ownMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // A new font, selected into measureDc() and described by metrics().
  virtual void fontChanged() = 0;
  virtual void clientResized(const RECT& client) = 0;
  // Draws the text over the background, with font() selected; `focused`: the selection shows.
  virtual void draw(HDC dc, const RECT& client, bool focused) = 0;
  // Where the model's text area begins in the client area: its points are measured from it.
  virtual POINT textOrigin() const = 0;
  // The caret's place in the text area; nothing while it is scrolled out of sight.
  virtual std::optional<box::Point> caretPoint() const = 0;
  // The scroll bar follows the view (the results box).
  virtual void viewMoved() {}
  // The caret has been placed (the input box moves the input method's windows with it).
  virtual void caretPlaced() {}
  // The focus is about to go (the input box completes a composition first).
  virtual void focusLeaving() {}

  HFONT font() const;  // the one set, or the system font
  // What the model asks of font(): the advances of its clusters as drawCells() draws them.
  box::AdvanceCache::Measure measure() const;
  // The same font's text engine, which shapes and orders a line as drawCells() draws it.
  box::TextEngine textEngine() const;
  // One row of the model's cells, its top left at `origin`, within the text area `clip`;
  // the selection shows where `focused`.
  void drawCells(HDC dc, std::span<const box::Cell> cells, POINT origin, const RECT& clip,
                 bool focused, std::span<const box::PreeditFormat> preeditFormats = {});
  HDC measureDc() const { return measureDc_; }
  const TEXTMETRICW& metrics() const { return metrics_; }
  bool hasFocus() const { return GetFocus() == window_; }
  void invalidate() { InvalidateRect(window_, nullptr, FALSE); }
  // A point of the client area in the text area's terms, and back.
  box::Point textPoint(POINT client) const;
  POINT clientPoint(box::Point text) const;
  // An edit box's notification (EN_SETFOCUS, EN_CHANGE, ...) to the parent.
  void notifyParent(WORD code);
  // A WinEvent for screen readers about the box's client object.
  void notifyAccessibility(DWORD event);

  HWND window_;

 private:
  void setFont(HFONT font);
  // A change of the text drawn, read by screen readers and tracked by UI Automation.
  void changeShown(std::size_t offset, std::size_t removed, std::size_t inserted);
  void createCaret();
  void placeCaret();
  void onFocus(bool gained);
  void paint(HDC target);
  // Whether the box took the key.
  bool onKeyDown(WPARAM key);
  void onButtonDown(LPARAM point, bool extend, int clicks);
  void onContextMenu(LPARAM screenPoint);

  box::Editor& editor_;
  std::shared_ptr<TextBoxAccessible> accessible_;
  std::unique_ptr<uia::BoxAutomation> automation_;
  std::unique_ptr<DropTarget> dropTarget_;
  bool controlsAsSpaces_;
  CellPainter cellPainter_;
  BoxBorder border_;
  HFONT font_ = nullptr;  // the parent's; not ours to delete
  HDC measureDc_;
  TEXTMETRICW metrics_{};
  bool hasCaret_ = false;
  // The last key down, which has acted: the control character it is translated into is not
  // acted on again.
  std::optional<WPARAM> translatedKey_;
};

// The window class of a box, whose window holds the box object in its first extra bytes.
// Throws when Windows refuses it.
ATOM registerBoxClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);
// The object behind a window of the class `atom`; null for any other window.
BoxWindow* boxObjectOf(HWND window, ATOM atom);

// In the manner of BaseWindow<DERIVED>: the class of `Box` (named by its kClassName),
// registered once; the box behind a window; the box's model; and the window procedure, which
// makes the `Box` with its window, hands it every message from then on, and deletes it with
// the window.
template <typename Box, typename Model>
class BoxWindowOf : public BoxWindow {
 public:
  // Once per process, before the first box is made.
  static void registerClass(HINSTANCE instance) {
    if (atom_ == 0) atom_ = registerBoxClass(instance, Box::kClassName, &procedure);
  }
  // The box behind a window of the class; null for any other window.
  static Box* of(HWND window) { return static_cast<Box*>(boxObjectOf(window, atom_)); }

  const Model& model() const { return model_; }

 protected:
  BoxWindowOf(HWND window, bool controlsAsSpaces) : BoxWindow(window, model_, controlsAsSpaces) {}
  ~BoxWindowOf() override { detachModel(); }

  Model model_;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      BoxWindow* made = new Box(window);
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(made));
    }
    auto* self = reinterpret_cast<BoxWindow*>(GetWindowLongPtrW(window, 0));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, 0, 0);
      delete self;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    return static_cast<Box*>(self)->handleMessage(message, wParam, lParam);
  }

  static inline ATOM atom_ = 0;
};

}  // namespace velorin::win32
