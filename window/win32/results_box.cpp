#include "window/win32/results_box.h"

#include <imm.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "window/box/text_units.h"

namespace velorin::win32 {

namespace {

int clampToInt(std::size_t value) {
  return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

}  // namespace

ResultsBox::ResultsBox(HWND window) : BoxWindowOf(window, false) {
  attach(L"Text2", std::make_unique<box::ResultsBoxUnits>(model_));
}

void ResultsBox::prepend(std::u16string_view line) {
  model_.prepend(line);
}

std::optional<LRESULT> ResultsBox::ownMessage(UINT message, WPARAM, LPARAM) {
  // Read-only: no input method opens its composition window over the box.
  if (message == WM_CREATE) ImmAssociateContext(window_, nullptr);
  return std::nullopt;
}

void ResultsBox::fontChanged() {
  model_.setFont(measure(), metrics().tmHeight);
}

void ResultsBox::clientResized(const RECT& client) {
  const box::Editor::Margins margins = model_.margins();
  model_.setViewport(client.right - margins.left - margins.right,
                     client.bottom - 2 * box::kTextMargin);
}

POINT ResultsBox::textOrigin() const {
  return {model_.margins().left, box::kTextMargin};
}

std::optional<box::Point> ResultsBox::caretPoint() const {
  const auto found = model_.caretBox();
  if (!found) return std::nullopt;
  return box::Point{found->x, found->y};
}

void ResultsBox::viewMoved() {
  // In rows. The bar keeps its place when there is nothing to scroll, so that the width of
  // the text, and with it the wrapping, never depends on the length of the log.
  const ScrollBarState wanted{clampToInt(model_.rowCount()) - 1, clampToInt(model_.visibleRows()),
                              clampToInt(model_.firstVisibleRow())};
  if (wanted == scrollBar_) return;
  scrollBar_ = wanted;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = wanted.max;
  info.nPage = static_cast<UINT>(wanted.page);
  info.nPos = wanted.position;
  // Drawn with the next paint, and only where the thumb has moved or the bar has changed
  // state: drawing a scroll bar costs milliseconds under Wine, and one more short line on a
  // long log seldom moves the thumb by a pixel.
  const auto look = [this] {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(window_, OBJID_VSCROLL, &bar);
    return std::array<LONG, 3>{bar.xyThumbTop, bar.xyThumbBottom,
                               static_cast<LONG>(bar.rgstate[0])};
  };
  const auto before = look();
  SetScrollInfo(window_, SB_VERT, &info, FALSE);
  if (look() != before) {
    // The bar alone: the text is painted anyway, and the border has not changed.
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(window_, OBJID_VSCROLL, &bar);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&bar.rcScrollBar), 2);
    RedrawWindow(window_, &bar.rcScrollBar, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
  }
}

void ResultsBox::draw(HDC dc, const RECT& client, bool focused) {
  const int height = model_.rowHeight();
  int y = textOrigin().y;
  for (std::size_t r = model_.firstVisibleRow(); r < model_.rowCount() && y < client.bottom;
       ++r, y += height) {
    drawCells(dc, model_.rowCells(r), {textOrigin().x, y}, client, focused);
  }
}

}  // namespace velorin::win32
