#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "window/box/results_box.h"
#include "window/win32/box_window.h"
#include "window/win32/uia/box_automation.h"

namespace velorin::win32 {

class TextBoxAccessible;

// Puts a line on top of the box: wParam the number of UTF-16 units, lParam the units. Costs
// in proportion to the line, never to the log beneath it. (EM_REPLACESEL with an empty
// selection at 0 does the same, so that code written for an edit box keeps working.)
inline constexpr UINT kResultsBoxPrepend = WM_USER + 0x200;

// The results box: a window class of ours over the portable model, which holds the log, its
// rows, the caret, the selection and what the keys and the mouse do to them. This view
// measures characters in its font, paints the rows on screen, keeps the scroll bar and the
// caret in step, and turns Windows' messages into the model's commands. It answers the edit
// box messages the window uses (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, EM_SETSEL,
// EM_GETSEL, EM_REPLACESEL, EM_GETLINECOUNT, ...) and tells its parent of the focus with
// EN_SETFOCUS and EN_KILLFOCUS, as an edit box does.
class ResultsBox final : private box::ResultsBox::Listener {
 public:
  static constexpr wchar_t kClassName[] = L"Velorin.ResultsBox";

  // Once per process, before the first box is made.
  static void registerClass(HINSTANCE instance);
  // The box behind a window of the class; null for any other window.
  static ResultsBox* of(HWND window);

  ~ResultsBox() override;
  ResultsBox(const ResultsBox&) = delete;
  ResultsBox& operator=(const ResultsBox&) = delete;

  const box::ResultsBox& model() const { return box_; }
  // What a screen reader hears the box called and described as.
  void setAccessibleTexts(std::wstring name, std::wstring description);
  uia::BoxAutomation& automation() { return automation_; }

 private:
  explicit ResultsBox(HWND window);
  template <typename Box>
  friend LRESULT CALLBACK boxWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void selectionChanged() override;
  void scrolled() override;
  void rowsChanged() override;

  void setFont(HFONT font);
  void viewportChanged();
  void updateScrollBar();
  void createCaret();
  void placeCaret();
  void paint(HDC target, const RECT& client);
  void paintRow(HDC dc, std::size_t row, int y, bool focused);
  void onKeyDown(WPARAM key);
  void onScroll(WORD request);
  void onWheel(short delta);
  void onButtonDown(LPARAM point, bool shift);
  void onMouseMove(LPARAM point);
  void endDrag();
  void onContextMenu(LPARAM screenPoint);
  void copy();
  // `removed` units at `offset` gave way to `inserted`.
  void valueChanged(std::size_t offset, std::size_t removed, std::size_t inserted);
  double textX(LPARAM point) const;
  double textY(LPARAM point) const;

  struct ScrollBarState {
    int max = -1;
    int page = -1;
    int position = -1;
    bool operator==(const ScrollBarState&) const = default;
  };

  HWND window_;
  box::ResultsBox box_;
  std::shared_ptr<TextBoxAccessible> accessible_;
  HFONT font_ = nullptr;  // the parent's; not ours to delete
  HDC measureDc_ = nullptr;
  int wheelRemainder_ = 0;
  bool dragging_ = false;
  POINT dragPoint_{};
  bool hasCaret_ = false;
  ScrollBarState scrollBar_;       // as last given to Windows
  uia::BoxAutomation automation_;  // after everything it reads
};

}  // namespace velorin::win32
