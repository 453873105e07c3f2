#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "window/box/input_box.h"
#include "window/win32/box_window.h"
#include "window/win32/uia/box_automation.h"

namespace velorin::win32 {

class TextBoxAccessible;

// The input box: a window class of ours over the portable line model, which holds the text
// once, the caret, the selection, the history and an input method's preedit, and knows which
// stretch of the text is on screen. This view measures characters in its font, paints what
// is on screen, keeps the caret and the input method's windows at the caret, and turns
// Windows' messages into the model's commands. It answers the edit box messages the window
// and the tests use (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, EM_SETSEL, EM_GETSEL,
// EM_REPLACESEL, EM_SETLIMITTEXT, WM_COPY, WM_PASTE, ...) and tells its parent of the focus
// and of changes with EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE, as an edit box does.
class InputBox final : private box::InputBox::Listener {
 public:
  static constexpr wchar_t kClassName[] = L"Velorin.InputBox";

  // Once per process, before the first box is made.
  static void registerClass(HINSTANCE instance);
  // The box behind a window of the class; null for any other window.
  static InputBox* of(HWND window);

  ~InputBox() override;
  InputBox(const InputBox&) = delete;
  InputBox& operator=(const InputBox&) = delete;

  const box::InputBox& model() const { return box_; }
  // What a screen reader hears the box called and described as.
  void setAccessibleTexts(std::wstring name, std::wstring description);
  uia::BoxAutomation& automation() { return automation_; }

 private:
  explicit InputBox(HWND window);
  template <typename Box>
  friend LRESULT CALLBACK boxWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT editMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override;
  void selectionChanged() override;
  void viewChanged() override;

  void setFont(HFONT font);
  void viewportChanged();
  int textTop() const;
  void placeCaret();
  RECT caretRect() const;
  void paint(HDC target, const RECT& client);
  bool onKeyDown(WPARAM key);
  void onChar(wchar_t unit);
  void onButtonDown(LPARAM point, bool shift);
  void onMouseMove(LPARAM point);
  void endDrag();
  void onContextMenu(LPARAM screenPoint);
  void startComposition();
  void onComposition(LPARAM changes);
  void placeInputMethodWindows();
  void copy();
  void cut();
  void paste();
  double textX(int x) const;

  HWND window_;
  box::InputBox box_;
  std::shared_ptr<TextBoxAccessible> accessible_;
  HFONT font_ = nullptr;  // the parent's; not ours to delete
  HDC measureDc_ = nullptr;
  int fontHeight_ = 16;
  int fontAscent_ = 14;
  wchar_t highSurrogate_ = 0;  // the first half of a character typed in two WM_CHARs
  bool dragging_ = false;
  int dragX_ = 0;
  bool hasCaret_ = false;
  uia::BoxAutomation automation_;  // after everything it reads
};

}  // namespace velorin::win32
