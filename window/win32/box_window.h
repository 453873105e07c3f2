#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "window/box/advance_cache.h"

namespace velorin::win32 {

// What the boxes of ours share as windows, whatever their model.

// Double buffering: a box is drawn into a bitmap its size, then copied at once, so that it
// never shows half a frame.
class OffscreenDc {
 public:
  OffscreenDc(HDC target, int width, int height)
      : dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, std::max(1, width), std::max(1, height))),
        old_(SelectObject(dc_, bitmap_)) {}
  ~OffscreenDc() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffscreenDc(const OffscreenDc&) = delete;
  OffscreenDc& operator=(const OffscreenDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The window class of a box, whose window holds the box object in its first extra bytes.
// Throws when Windows refuses it.
ATOM registerBoxClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);
// The object behind a window of the class `atom`; null for any other window.
void* boxObjectOf(HWND window, ATOM atom);

// The window procedure of a box class: makes the `Box` with its window, hands it every
// message from then on, and deletes it with the window. `Box` makes this a friend.
template <typename Box>
LRESULT CALLBACK boxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new Box(window)));
  }
  auto* self = reinterpret_cast<Box*>(GetWindowLongPtrW(window, 0));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, 0, 0);
    delete self;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

// A text passed by WM_SETTEXT or EM_REPLACESEL; a null pointer is the empty text.
std::u16string_view textParam(LPARAM lParam);

// WM_GETTEXT's answer: as much of `text` as the buffer of `capacity` units holds with its
// terminating null; the units copied.
LRESULT answerGetText(std::u16string_view text, WPARAM capacity, LPARAM buffer);

// What a box's model asks of its font: the advance of one cluster in the font selected into
// `dc`, and where clusters end, by Uniscribe. `controlsAsSpaces`: the box draws control
// characters as spaces.
box::AdvanceCache::Measure measureIn(HDC dc, bool controlsAsSpaces);

// EM_GETSEL's answer for a selection from `start` to `end`.
LRESULT answerGetSelection(std::size_t start, std::size_t end, WPARAM wParam, LPARAM lParam);

// EM_SETSEL's request as the anchor and the caret (an end of -1 is the end of the text), or
// nothing for a start of -1: no selection, the caret where it is.
std::optional<std::pair<std::size_t, std::size_t>> requestedSelection(WPARAM wParam, LPARAM lParam,
                                                                      std::size_t size);

// WM_PAINT or WM_PRINTCLIENT: `paint(dc, client)` with the whole client rectangle.
template <typename Paint>
void paintClient(HWND window, UINT message, WPARAM wParam, Paint paint) {
  RECT client{};
  GetClientRect(window, &client);
  if (message == WM_PRINTCLIENT) {
    paint(reinterpret_cast<HDC>(wParam), client);
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  paint(dc, client);
  EndPaint(window, &ps);
}

// One command of a box's context menu.
struct MenuItem {
  UINT_PTR command;
  std::u16string_view label;
  bool enabled;
  bool separatorBefore = false;
};

// Shows a context menu at `at` (screen coordinates) and returns the command chosen, 0 for
// none.
UINT_PTR chooseFromMenu(HWND owner, POINT at, std::span<const MenuItem> items);

// As wide as the user has asked carets to be, for those who cannot find a thin one.
void createSystemCaret(HWND window, int height);

// An edit box's notification (EN_SETFOCUS, EN_CHANGE, ...) to the parent.
void notifyParent(HWND window, WORD code);

}  // namespace velorin::win32
