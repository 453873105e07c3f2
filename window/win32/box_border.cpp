#include "window/win32/box_border.h"

#include <vssym32.h>

#include <algorithm>
#include <iterator>

namespace velorin::win32 {

namespace {

// The class whose parts an edit box is drawn with.
constexpr wchar_t kEditThemeClass[] = L"EDIT";

}  // namespace

BoxBorder::BoxBorder(HWND window)
    : window_(window), theme_(OpenThemeData(window, kEditThemeClass)) {}

BoxBorder::~BoxBorder() {
  forgetDrawing();
  if (theme_ != nullptr) CloseThemeData(theme_);
}

void BoxBorder::forgetDrawing() {
  if (drawnDc_ == nullptr) return;
  SelectObject(drawnDc_, drawnOld_);
  DeleteObject(drawn_);
  DeleteDC(drawnDc_);
  drawnDc_ = nullptr;
}

HDC BoxBorder::drawnBorder(HDC window, SIZE size, int state) {
  if (drawnDc_ != nullptr && drawnSize_.cx == size.cx && drawnSize_.cy == size.cy &&
      drawnState_ == state) {
    return drawnDc_;
  }
  forgetDrawing();
  drawnDc_ = CreateCompatibleDC(window);
  drawn_ = CreateCompatibleBitmap(window, size.cx, size.cy);
  drawnOld_ = SelectObject(drawnDc_, drawn_);
  drawnSize_ = size;
  drawnState_ = state;
  RECT outer{0, 0, size.cx, size.cy};
  if (IsThemeBackgroundPartiallyTransparent(theme_, part(), state)) {
    DrawThemeParentBackground(window_, drawnDc_, &outer);
  }
  DrawThemeBackground(theme_, drawnDc_, part(), state, &outer, nullptr);
  return drawnDc_;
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
  RECT place{};
  GetWindowRect(window_, &place);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  // Only the edge that WS_EX_CLIENTEDGE keeps free, side by side: the text and the scroll
  // bar are drawn.
  const int x = GetSystemMetrics(SM_CXEDGE);
  const int y = GetSystemMetrics(SM_CYEDGE);
  const RECT sides[] = {{0, 0, width, y},
                        {0, height - y, width, height},
                        {0, y, x, height - y},
                        {width - x, y, width, height - y}};
  // A region of 1 is the whole frame; any other, in screen coordinates, may spare the edge
  // (the scroll bar redrawn alone).
  auto* updated = reinterpret_cast<HRGN>(region);
  const auto touched = [&](const RECT& side) {
    if (region == 1) return true;
    RECT onScreen = side;
    OffsetRect(&onScreen, place.left, place.top);
    return RectInRegion(updated, &onScreen) != FALSE;
  };
  if (std::none_of(std::begin(sides), std::end(sides), touched)) return answer;
  HDC dc = GetWindowDC(window_);
  if (dc == nullptr) return answer;
  HDC drawn = drawnBorder(dc, {width, height}, state());
  for (const RECT& side : sides) {
    BitBlt(dc, side.left, side.top, side.right - side.left, side.bottom - side.top, drawn,
           side.left, side.top, SRCCOPY);
  }
  ReleaseDC(window_, dc);
  return answer;
}

void BoxBorder::themeChanged() {
  forgetDrawing();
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
