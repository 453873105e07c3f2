#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "window/box/results_box.h"
#include "window/win32/box_window.h"

namespace velorin::win32 {

// The results box: a window class of ours over the portable model, which holds the log, its
// rows, the caret, the selection, the keys, the menu and what the mouse does to them. This
// view draws the rows on screen and keeps the scroll bar in step with the view; the rest is
// the box window's, the edit messages among it.
class ResultsBox final : public BoxWindowOf<ResultsBox, box::ResultsBox> {
 public:
  static constexpr wchar_t kClassName[] = L"Velorin.ResultsBox";

  // Puts a line on top. Costs in proportion to the line, never to the log beneath it.
  void prepend(std::u16string_view line);

 private:
  friend class BoxWindowOf<ResultsBox, box::ResultsBox>;
  explicit ResultsBox(HWND window);

  std::optional<LRESULT> ownMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void fontChanged() override;
  void clientResized(const RECT& client) override;
  void draw(HDC dc, const RECT& client, bool focused) override;
  POINT textOrigin() const override;
  std::optional<box::Point> caretPoint() const override;
  void viewMoved() override;

  struct ScrollBarState {
    int max = -1;
    int page = -1;
    int position = -1;
    bool operator==(const ScrollBarState&) const = default;
  };

  ScrollBarState scrollBar_;  // as last given to Windows
};

}  // namespace velorin::win32
