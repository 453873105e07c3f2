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

ResultsBox::ResultsBox(HWND window) : BoxWindowOf(window, true, false) {
  attach(L"Text2", std::make_unique<box::ResultsBoxUnits>(model_));
}

void ResultsBox::prepend(std::u16string_view line) {
  model_.prepend(line);
}

std::optional<LRESULT> ResultsBox::ownMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      model_.setText(textParam(lParam));
      return TRUE;
    case EM_REPLACESEL:
      replaceSelection(textParam(lParam));
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(model_.rowCount());
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(model_.firstVisibleRow());
    case EM_LINEFROMCHAR: {
      const auto offset = static_cast<int>(wParam);
      return static_cast<LRESULT>(
          model_.rowOf(offset < 0 ? model_.caret() : static_cast<std::size_t>(offset)));
    }
    case EM_LINEINDEX: {
      const auto row = static_cast<int>(wParam);
      const std::size_t index =
          row < 0 ? model_.rowOf(model_.caret()) : static_cast<std::size_t>(row);
      if (index >= model_.rowCount()) return -1;
      return static_cast<LRESULT>(model_.row(index).start);
    }
    case EM_LINELENGTH:
      return static_cast<LRESULT>(model_.row(model_.rowOf(wParam)).text.size());
    case EM_POSFROMCHAR: {
      const auto found = model_.characterBox(wParam);
      if (!found) return -1;
      return MAKELRESULT(box::kTextMargin + static_cast<int>(found->x),
                         box::kTextMargin + static_cast<int>(found->y));
    }
    case EM_CHARFROMPOS: {
      const box::Point at = textPoint({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      const std::size_t offset = model_.offsetAt(at.x, at.y);
      return MAKELRESULT(offset & 0xFFFF, model_.rowOf(offset) & 0xFFFF);
    }
    case EM_SCROLLCARET:
      model_.ensureVisible(model_.caret());
      return TRUE;
    case EM_LINESCROLL:
      model_.scrollBy(static_cast<long>(static_cast<int>(lParam)));
      return TRUE;

    case WM_CREATE:
      // Read-only: no input method opens its composition window over the box.
      ImmAssociateContext(window_, nullptr);
      return std::nullopt;
    case WM_VSCROLL:
      onScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    default:
      return std::nullopt;
  }
}

void ResultsBox::replaceSelection(std::u16string_view inserted) {
  // As in an edit box, the caret after the new text. On top of the log (the only place the
  // window itself ever puts text) it costs what the new text costs; anywhere else the whole
  // text is rebuilt.
  const std::size_t start = model_.selectionStart();
  const std::size_t end = model_.selectionEnd();
  if (start == 0 && end == 0) {
    model_.prepend(inserted);
  } else {
    std::u16string text = model_.text(0, start);
    text.append(inserted).append(model_.text(end, model_.size() - end));
    model_.setText(text);
  }
  model_.select(start + inserted.size(), start + inserted.size());
}

void ResultsBox::fontChanged() {
  model_.setFont(measure(), metrics().tmHeight);
}

void ResultsBox::clientResized(const RECT& client) {
  model_.setViewport(client.right - 2 * box::kTextMargin, client.bottom - 2 * box::kTextMargin);
}

POINT ResultsBox::textOrigin() const {
  return {box::kTextMargin, box::kTextMargin};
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
  int y = box::kTextMargin;
  for (std::size_t r = model_.firstVisibleRow(); r < model_.rowCount() && y < client.bottom;
       ++r, y += height) {
    drawCells(dc, model_.rowCells(r), {box::kTextMargin, y}, client, focused);
  }
}

void ResultsBox::onScroll(WORD request) {
  const auto page = static_cast<long>(model_.visibleRows());
  switch (request) {
    case SB_LINEUP:
      model_.scrollBy(-1);
      break;
    case SB_LINEDOWN:
      model_.scrollBy(1);
      break;
    case SB_PAGEUP:
      model_.scrollBy(-page);
      break;
    case SB_PAGEDOWN:
      model_.scrollBy(page);
      break;
    case SB_TOP:
      model_.scrollTo(0);
      break;
    case SB_BOTTOM:
      model_.scrollTo(model_.lastFirstRow());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries only 16 bits of the position; the bar itself holds all 32.
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_VERT, &info);
      model_.scrollTo(static_cast<std::size_t>(std::max(0, info.nTrackPos)));
      break;
    }
    default:
      break;
  }
}

void ResultsBox::onWheel(short delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == 0) return;
  const long perNotch = lines == WHEEL_PAGESCROLL ? static_cast<long>(model_.visibleRows())
                                                  : static_cast<long>(lines);
  // Fine-grained wheels send less than a notch at a time: what is left over adds up.
  wheelRemainder_ += delta;
  const long rows = wheelRemainder_ * perNotch / WHEEL_DELTA;
  if (rows == 0) return;
  wheelRemainder_ -= static_cast<int>(rows * WHEEL_DELTA / perNotch);
  model_.scrollBy(-rows);
}

}  // namespace velorin::win32
