#include "window/win32/box_border.h"

#include <vssym32.h>

namespace velorin::win32 {

namespace {

// The class whose parts an edit box is drawn with.
constexpr wchar_t kEditThemeClass[] = L"EDIT";

}  // namespace

BoxBorder::BoxBorder(HWND window)
    : window_(window), theme_(OpenThemeData(window, kEditThemeClass)) {}

BoxBorder::~BoxBorder() {
  if (theme_ != nullptr) CloseThemeData(theme_);
}

int BoxBorder::part() const {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  return (style & WS_VSCROLL) != 0 ? EP_EDITBORDER_VSCROLL : EP_EDITBORDER_NOSCROLL;
}

int BoxBorder::state() const {
  // The states have the same numbers in both parts.
  static_assert(int{EPSN_NORMAL} == int{EPSV_NORMAL} && int{EPSN_HOT} == int{EPSV_HOT} &&
                int{EPSN_FOCUSED} == int{EPSV_FOCUSED} && int{EPSN_DISABLED} == int{EPSV_DISABLED});
  if (!IsWindowEnabled(window_)) return EPSN_DISABLED;
  if (GetFocus() == window_) return EPSN_FOCUSED;
  return hot_ ? EPSN_HOT : EPSN_NORMAL;
}

LRESULT BoxBorder::paint(WPARAM region) {
  const LRESULT answer = DefWindowProcW(window_, WM_NCPAINT, region, 0);
  if (theme_ == nullptr) return answer;
  HDC dc = GetWindowDC(window_);
  if (dc == nullptr) return answer;
  RECT outer{};
  GetWindowRect(window_, &outer);
  OffsetRect(&outer, -outer.left, -outer.top);
  // Only the edge that WS_EX_CLIENTEDGE keeps free: the text and the scroll bar are drawn.
  RECT inner = outer;
  InflateRect(&inner, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
  ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  const int wanted = state();
  if (IsThemeBackgroundPartiallyTransparent(theme_, part(), wanted)) {
    DrawThemeParentBackground(window_, dc, &outer);
  }
  DrawThemeBackground(theme_, dc, part(), wanted, &outer, nullptr);
  ReleaseDC(window_, dc);
  return answer;
}

void BoxBorder::themeChanged() {
  if (theme_ != nullptr) CloseThemeData(theme_);
  theme_ = OpenThemeData(window_, kEditThemeClass);
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BoxBorder::stateChanged() {
  redraw();
}

void BoxBorder::pointerMoved(bool nonClient) {
  if (hot_ || theme_ == nullptr) return;
  hot_ = true;
  // Told when the pointer leaves the part it is over; coming into the other part hot again.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE | (nonClient ? TME_NONCLIENT : 0);
  track.hwndTrack = window_;
  TrackMouseEvent(&track);
  redraw();
}

void BoxBorder::pointerLeft() {
  if (!hot_) return;
  hot_ = false;
  redraw();
}

void BoxBorder::redraw() {
  // Only the border: the classic edge looks the same in every state.
  if (theme_ != nullptr) SendMessageW(window_, WM_NCPAINT, 1, 0);
}

}  // namespace velorin::win32
