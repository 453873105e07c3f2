#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "window/box/input_box.h"
#include "window/win32/box_window.h"

namespace velorin::win32 {

// The input box: a window class of ours over the portable line model, which holds the text
// once, the caret, the selection, the history, the keys, the menu and an input method's
// preedit, and knows which stretch of the text is on screen. This view draws what is on
// screen, shows an input method's composition in place and keeps its windows at the caret;
// the rest, the edit messages among it, is the box window's.
class InputBox final : public BoxWindowOf<InputBox, box::InputBox> {
 public:
  static constexpr wchar_t kClassName[] = L"Velorin.InputBox";

 private:
  friend class BoxWindowOf<InputBox, box::InputBox>;
  explicit InputBox(HWND window);

  std::optional<LRESULT> ownMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void fontChanged() override;
  void clientResized(const RECT& client) override;
  void draw(HDC dc, const RECT& client, bool focused) override;
  POINT textOrigin() const override;
  std::optional<box::Point> caretPoint() const override;
  void caretPlaced() override;
  void focusLeaving() override;

  void startComposition();
  void onComposition(LPARAM changes);
  void placeInputMethodWindows();
  int textTop() const;

  // What the input method committed as the focus went, until it says so itself.
  std::optional<std::u16string> takenResult_;
};

}  // namespace velorin::win32
