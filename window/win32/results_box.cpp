#include "window/win32/results_box.h"

#include <imm.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "window/box/menu_labels.h"
#include "window/win32/accessible.h"
#include "window/win32/box_window.h"
#include "window/win32/clipboard.h"
#include "window/win32/text_box_accessible.h"

namespace velorin::win32 {

namespace {

using Move = box::ResultsBox::Move;

constexpr int kMargin = 2;  // pixels between the frame and the text, as in an edit box
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragScrollMs = 50;
constexpr UINT_PTR kCopyCommand = 1;
constexpr UINT_PTR kSelectAllCommand = 2;

ATOM classAtom = 0;

struct KeyMove {
  WPARAM key;
  bool control;  // Ctrl held: Home and End go to the ends of the whole text
  Move move;
};

constexpr KeyMove kKeyMoves[] = {
    {VK_LEFT, false, Move::Left},     {VK_RIGHT, false, Move::Right},
    {VK_UP, false, Move::Up},         {VK_DOWN, false, Move::Down},
    {VK_PRIOR, false, Move::PageUp},  {VK_NEXT, false, Move::PageDown},
    {VK_HOME, false, Move::RowStart}, {VK_END, false, Move::RowEnd},
    {VK_HOME, true, Move::Top},       {VK_END, true, Move::Bottom},
};

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

int clampToInt(std::size_t value) {
  return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

}  // namespace

void ResultsBox::registerClass(HINSTANCE instance) {
  if (classAtom == 0)
    classAtom = registerBoxClass(instance, kClassName, &boxWindowProc<ResultsBox>);
}

ResultsBox* ResultsBox::of(HWND window) {
  return static_cast<ResultsBox*>(boxObjectOf(window, classAtom));
}

ResultsBox::ResultsBox(HWND window)
    : window_(window),
      accessible_(
          std::make_shared<TextBoxAccessible>(window, true, [this] { return box_.text(); })),
      measureDc_(CreateCompatibleDC(nullptr)) {
  box_.setListener(this);
  setFont(nullptr);
}

ResultsBox::~ResultsBox() {
  accessible_->detach();
  box_.setListener(nullptr);
  DeleteDC(measureDc_);
}

void ResultsBox::setAccessibleTexts(std::wstring name, std::wstring description) {
  accessible_->setTexts(std::move(name), std::move(description));
}

LRESULT ResultsBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The edit box messages the window and screen readers use.
    case WM_SETTEXT:
      box_.setText(textParam(lParam));
      valueChanged();
      return TRUE;
    case WM_GETTEXT:
      // Only what the buffer holds: the log may be far longer.
      return answerGetText(box_.text(0, std::min<std::size_t>(box_.size(), wParam)), wParam,
                           lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(box_.size());
    case EM_GETSEL:
      return answerGetSelection(box_.selectionStart(), box_.selectionEnd(), wParam, lParam);
    case EM_SETSEL:
      if (const auto wanted = requestedSelection(wParam, lParam, box_.size())) {
        const auto [from, to] = std::minmax(wanted->first, wanted->second);
        box_.setSelection(from, to - from);
      } else {
        box_.setSelection(box_.caret(), 0);
      }
      return 0;
    case EM_REPLACESEL: {
      const std::u16string_view inserted = textParam(lParam);
      if (box_.selectionLength() == 0 && box_.caret() == 0) {
        box_.prepend(inserted);
      } else {
        // Anywhere else the whole text is rebuilt; the window itself only ever puts lines
        // on top.
        const std::size_t start = box_.selectionStart();
        const std::size_t end = box_.selectionEnd();
        std::u16string text = box_.text(0, start);
        text.append(inserted).append(box_.text(end, box_.size() - end));
        box_.setText(text);
        box_.setSelection(start + inserted.size(), 0);
      }
      valueChanged();
      return 0;
    }
    case kResultsBoxPrepend:
      box_.prepend(std::u16string_view(reinterpret_cast<const char16_t*>(lParam), wParam));
      valueChanged();
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(box_.rowCount());
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(box_.firstVisibleRow());
    case EM_LINEFROMCHAR: {
      const auto offset = static_cast<int>(wParam);
      return static_cast<LRESULT>(
          box_.rowOf(offset < 0 ? box_.caret() : static_cast<std::size_t>(offset)));
    }
    case EM_LINEINDEX: {
      const auto row = static_cast<int>(wParam);
      const std::size_t index = row < 0 ? box_.rowOf(box_.caret()) : static_cast<std::size_t>(row);
      if (index >= box_.rowCount()) return -1;
      return static_cast<LRESULT>(box_.row(index).start);
    }
    case EM_LINELENGTH:
      return static_cast<LRESULT>(box_.row(box_.rowOf(wParam)).text.size());
    case EM_POSFROMCHAR: {
      const auto found = box_.characterBox(wParam);
      if (!found) return -1;
      return MAKELRESULT(kMargin + static_cast<int>(found->x),
                         kMargin + static_cast<int>(found->y));
    }
    case EM_CHARFROMPOS: {
      const std::size_t offset = box_.offsetAt(textX(lParam), textY(lParam));
      return MAKELRESULT(offset & 0xFFFF, box_.rowOf(offset) & 0xFFFF);
    }
    case EM_SCROLLCARET:
      box_.ensureVisible(box_.caret());
      return TRUE;
    case EM_LINESCROLL:
      box_.scrollBy(static_cast<long>(static_cast<int>(lParam)));
      return TRUE;
    case EM_SETLIMITTEXT:
      return 0;  // the log has no limit but memory
    case WM_COPY:
      copy();
      return 0;

    case WM_CREATE:
      // Read-only: no input method opens its composition window over the box.
      ImmAssociateContext(window_, nullptr);
      break;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      if (LOWORD(lParam) != 0) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
      viewportChanged();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;  // painted whole, off screen
    case WM_PAINT:
    case WM_PRINTCLIENT:
      paintClient(window_, message, wParam,
                  [this](HDC dc, const RECT& client) { paint(dc, client); });
      return 0;

    case WM_GETDLGCODE:
      // The arrows and typing belong to the box; Tab, Enter, Esc and the access keys stay
      // with the dialog manager, which moves on, presses Start or presses Exit. HASSETSEL:
      // tabbing in selects the text first, as in an edit box, before the focus handler runs.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
      onKeyDown(wParam);
      return 0;
    case WM_CHAR:
      return 0;  // read-only: nothing typed lands here
    case WM_SETFOCUS:
      createCaret();
      ShowCaret(window_);
      InvalidateRect(window_, nullptr, FALSE);
      notifyParent(window_, EN_SETFOCUS);
      NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, CHILDID_SELF);
      return 0;
    case WM_KILLFOCUS:
      hasCaret_ = false;
      DestroyCaret();
      endDrag();
      InvalidateRect(window_, nullptr, FALSE);
      notifyParent(window_, EN_KILLFOCUS);
      return 0;

    case WM_VSCROLL:
      onScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      onButtonDown(lParam, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      box_.selectEntryAt(textX(lParam), textY(lParam));
      return 0;
    case WM_MOUSEMOVE:
      onMouseMove(lParam);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      endDrag();
      return 0;
    case WM_CAPTURECHANGED:
      endDrag();
      return 0;
    case WM_TIMER:
      if (wParam == kDragTimer && dragging_) {
        box_.dragTo(static_cast<double>(dragPoint_.x - kMargin),
                    static_cast<double>(dragPoint_.y - kMargin));
      }
      return 0;
    case WM_CONTEXTMENU:
      onContextMenu(lParam);
      return 0;

    case WM_GETOBJECT:
      if (const LRESULT answer = answerGetObject(window_, wParam, lParam, accessible_)) {
        return answer;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void ResultsBox::setFont(HFONT font) {
  font_ = font;
  SelectObject(measureDc_, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(measureDc_, &metrics);
  box_.setFont(measureIn(measureDc_, false), metrics.tmHeight);
  if (hasCaret_) {
    DestroyCaret();
    createCaret();
    ShowCaret(window_);
  }
}

void ResultsBox::viewportChanged() {
  RECT client{};
  GetClientRect(window_, &client);
  box_.setViewport(client.right - 2 * kMargin, client.bottom - 2 * kMargin);
  InvalidateRect(window_, nullptr, FALSE);
}

void ResultsBox::selectionChanged() {
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
  NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ResultsBox::scrolled() {
  updateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
}

void ResultsBox::rowsChanged() {
  updateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
}

void ResultsBox::valueChanged() {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ResultsBox::updateScrollBar() {
  // In rows. The bar keeps its place when there is nothing to scroll, so that the width of
  // the text, and with it the wrapping, never depends on the length of the log.
  const ScrollBarState wanted{clampToInt(box_.rowCount()) - 1, clampToInt(box_.visibleRows()),
                              clampToInt(box_.firstVisibleRow())};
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
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
  }
}

void ResultsBox::createCaret() {
  createSystemCaret(window_, box_.rowHeight());
  hasCaret_ = true;
  placeCaret();
}

void ResultsBox::placeCaret() {
  if (!hasCaret_) return;
  const auto found = box_.caretBox();
  if (!found) {
    SetCaretPos(-1000, -1000);  // scrolled out of sight, as an edit box does
    return;
  }
  SetCaretPos(kMargin + static_cast<int>(found->x), kMargin + static_cast<int>(found->y));
}

void ResultsBox::paint(HDC target, const RECT& client) {
  OffscreenDc offscreen(target, client.right, client.bottom);
  HDC dc = offscreen.dc();
  // The parent picks the colours, as for a read-only edit box.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window_), WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window_)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  // As an edit box does, the selection shows only while the box has the focus.
  const bool focused = GetFocus() == window_;
  const int height = box_.rowHeight();
  int y = kMargin;
  for (std::size_t r = box_.firstVisibleRow(); r < box_.rowCount() && y < client.bottom;
       ++r, y += height) {
    paintRow(dc, r, y, focused);
  }
  SelectObject(dc, oldFont);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void ResultsBox::paintRow(HDC dc, std::size_t index, int y, bool focused) {
  const box::ResultLog::Row row = box_.row(index);
  if (row.text.empty()) return;
  // The model's advances place every character, so that what is drawn is where the caret,
  // the hit testing and the wrapping think it is.
  std::vector<INT> advances(row.text.size(), 0);
  std::vector<int> lefts(row.text.size() + 1, 0);
  double x = 0;
  for (std::size_t i = 0; i < row.text.size();) {
    const std::size_t at = i;
    const double advance = box_.advances().advance(row.text, i);
    for (std::size_t k = at; k < i; ++k) lefts[k] = static_cast<int>(std::lround(x));
    x += advance;
    // On the cluster's last unit, so that the font engine shapes it whole at its origin.
    advances[i - 1] = static_cast<INT>(std::lround(x)) - lefts[at];
    lefts[i] = static_cast<int>(std::lround(x));
  }
  const auto* units = reinterpret_cast<const wchar_t*>(row.text.data());
  ExtTextOutW(dc, kMargin, y, 0, nullptr, units, static_cast<UINT>(row.text.size()),
              advances.data());
  const auto [from, to] = box_.selectionInRow(index);
  if (!focused || to <= from) return;
  const RECT selected{kMargin + lefts[from], y, kMargin + lefts[to], y + box_.rowHeight()};
  FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
  const COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  ExtTextOutW(dc, selected.left, y, ETO_CLIPPED, &selected, units + from,
              static_cast<UINT>(to - from), advances.data() + from);
  SetTextColor(dc, oldColour);
}

void ResultsBox::onKeyDown(WPARAM key) {
  const bool control = held(VK_CONTROL);
  const bool shift = held(VK_SHIFT);
  if (control && (key == 'C' || key == VK_INSERT)) {
    copy();
    return;
  }
  if (control && key == 'A') {
    box_.selectAll();
    return;
  }
  for (const KeyMove& m : kKeyMoves) {
    const bool homeOrEnd = key == VK_HOME || key == VK_END;
    if (m.key != key || (homeOrEnd && m.control != control)) continue;
    box_.move(m.move, shift);
    return;
  }
}

void ResultsBox::onScroll(WORD request) {
  const auto page = static_cast<long>(box_.visibleRows());
  switch (request) {
    case SB_LINEUP:
      box_.scrollBy(-1);
      break;
    case SB_LINEDOWN:
      box_.scrollBy(1);
      break;
    case SB_PAGEUP:
      box_.scrollBy(-page);
      break;
    case SB_PAGEDOWN:
      box_.scrollBy(page);
      break;
    case SB_TOP:
      box_.scrollTo(0);
      break;
    case SB_BOTTOM:
      box_.scrollTo(box_.lastFirstRow());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries only 16 bits of the position; the bar itself holds all 32.
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_VERT, &info);
      box_.scrollTo(static_cast<std::size_t>(std::max(0, info.nTrackPos)));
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
  const long perNotch =
      lines == WHEEL_PAGESCROLL ? static_cast<long>(box_.visibleRows()) : static_cast<long>(lines);
  // Fine-grained wheels send less than a notch at a time: what is left over adds up.
  wheelRemainder_ += delta;
  const long rows = wheelRemainder_ * perNotch / WHEEL_DELTA;
  if (rows == 0) return;
  wheelRemainder_ -= static_cast<int>(rows * WHEEL_DELTA / perNotch);
  box_.scrollBy(-rows);
}

double ResultsBox::textX(LPARAM point) const {
  return static_cast<double>(GET_X_LPARAM(point) - kMargin);
}

double ResultsBox::textY(LPARAM point) const {
  return static_cast<double>(GET_Y_LPARAM(point) - kMargin);
}

void ResultsBox::onButtonDown(LPARAM point, bool shift) {
  // The focus first: its handler selects the newest line, then the press puts the caret
  // where the pointer is, as in an edit box.
  if (GetFocus() != window_) SetFocus(window_);
  box_.pressAt(textX(point), textY(point), shift);
  SetCapture(window_);
  dragging_ = true;
  dragPoint_ = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
}

void ResultsBox::onMouseMove(LPARAM point) {
  if (!dragging_) return;
  dragPoint_ = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  box_.dragTo(textX(point), textY(point));
  RECT client{};
  GetClientRect(window_, &client);
  // Above or below the box the view keeps scrolling while the button is held still.
  const bool outside = dragPoint_.y < kMargin || dragPoint_.y >= client.bottom - kMargin;
  if (outside) {
    SetTimer(window_, kDragTimer, kDragScrollMs, nullptr);
  } else {
    KillTimer(window_, kDragTimer);
  }
}

void ResultsBox::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  KillTimer(window_, kDragTimer);
}

void ResultsBox::onContextMenu(LPARAM screenPoint) {
  if (GetFocus() != window_) SetFocus(window_);
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (screenPoint == -1) {  // from the keyboard: at the caret
    const auto found = box_.caretBox();
    at = {kMargin + (found ? static_cast<int>(found->x) : 0),
          kMargin + (found ? static_cast<int>(found->y + found->height) : 0)};
    ClientToScreen(window_, &at);
  }
  const MenuItem items[] = {
      {kCopyCommand, box::kCopyLabel, box_.selectionLength() > 0},
      {kSelectAllCommand, box::kSelectAllLabel, box_.size() > 0, true},
  };
  const UINT_PTR chosen = win32::chooseFromMenu(window_, at, items);
  if (chosen == kCopyCommand) copy();
  if (chosen == kSelectAllCommand) box_.selectAll();
}

void ResultsBox::copy() {
  if (box_.selectionLength() == 0) return;
  copyToClipboard(window_, box_.selectedText());
}

}  // namespace velorin::win32
