#include "window/win32/input_box.h"

#include <imm.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "window/box/menu_labels.h"
#include "window/box/text_steps.h"
#include "window/win32/accessible.h"
#include "window/win32/box_window.h"
#include "window/win32/clipboard.h"
#include "window/win32/text_box_accessible.h"

namespace velorin::win32 {

namespace {

using Move = box::InputBox::Move;
using Erase = box::InputBox::Erase;

constexpr int kMargin = 2;  // pixels between the frame and the text, as in an edit box
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragScrollMs = 50;

enum Command : UINT_PTR {
  kUndoCommand = 1,
  kRedoCommand,
  kCutCommand,
  kCopyCommand,
  kPasteCommand,
  kDeleteCommand,
  kSelectAllCommand,
};

ATOM classAtom = 0;

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

bool isControlCharacter(char16_t unit) {
  return unit < 0x20 || unit == 0x7F;
}

// A line shows line breaks and other control characters as spaces, and keeps them.
wchar_t shownUnit(char16_t unit) {
  return isControlCharacter(unit) ? L' ' : static_cast<wchar_t>(unit);
}

std::u16string compositionString(HIMC context, DWORD which) {
  const LONG bytes = ImmGetCompositionStringW(context, which, nullptr, 0);
  if (bytes <= 0) return {};
  std::u16string text(static_cast<std::size_t>(bytes) / sizeof(char16_t), u'\0');
  ImmGetCompositionStringW(context, which, text.data(), static_cast<DWORD>(bytes));
  return text;
}

}  // namespace

void InputBox::registerClass(HINSTANCE instance) {
  if (classAtom == 0) classAtom = registerBoxClass(instance, kClassName, &boxWindowProc<InputBox>);
}

InputBox* InputBox::of(HWND window) {
  return static_cast<InputBox*>(boxObjectOf(window, classAtom));
}

InputBox::InputBox(HWND window)
    : window_(window),
      accessible_(
          std::make_shared<TextBoxAccessible>(window, false, [this] { return box_.text(); })),
      measureDc_(CreateCompatibleDC(nullptr)) {
  box_.setListener(this);
  setFont(nullptr);
}

InputBox::~InputBox() {
  accessible_->detach();
  box_.setListener(nullptr);
  DeleteDC(measureDc_);
}

void InputBox::setAccessibleTexts(std::wstring name, std::wstring description) {
  accessible_->setTexts(std::move(name), std::move(description));
}

LRESULT InputBox::editMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_SETTEXT:
      box_.setText(textParam(lParam));
      return TRUE;
    case WM_GETTEXT:
      return answerGetText(box_.text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(box_.size());
    case EM_GETSEL:
      return answerGetSelection(box_.selectionStart(), box_.selectionEnd(), wParam, lParam);
    case EM_SETSEL: {
      // As in an edit box, the caret goes to the second offset, before the first or after.
      const auto wanted = requestedSelection(wParam, lParam, box_.size());
      box_.select(wanted ? wanted->first : box_.caret(), wanted ? wanted->second : box_.caret());
      return 0;
    }
    case EM_REPLACESEL:
      box_.insert(textParam(lParam));
      return 0;
    case EM_SETLIMITTEXT:
      return 0;  // the box has no limit but memory
    case EM_GETLIMITTEXT:
      return INT_MAX;
    case EM_CANUNDO:
      return box_.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      box_.undo();
      return TRUE;
    case EM_GETLINECOUNT:
      return 1;
    case EM_LINELENGTH:
      return static_cast<LRESULT>(box_.size());
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(box_.firstShown());
    case EM_POSFROMCHAR: {
      const auto x = box_.xOf(wParam);
      if (!x) return -1;
      return MAKELRESULT(kMargin + static_cast<int>(std::lround(*x)), textTop());
    }
    case EM_CHARFROMPOS:
      return MAKELRESULT(box_.offsetAt(textX(GET_X_LPARAM(lParam))) & 0xFFFF, 0);
    case EM_SCROLLCARET:
      return TRUE;  // the model keeps the caret in sight
    case WM_CUT:
      cut();
      return 0;
    case WM_COPY:
      copy();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CLEAR:
      box_.removeSelection();
      return 0;
    default:
      handled = false;
      return 0;
  }
}

LRESULT InputBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  const LRESULT answer = editMessage(message, wParam, lParam, handled);
  if (handled) return answer;
  switch (message) {
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      if (LOWORD(lParam) != 0) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
      viewportChanged();
      return 0;
    case WM_ENABLE:
      InvalidateRect(window_, nullptr, FALSE);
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
      if (onKeyDown(wParam)) return 0;
      break;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_SETFOCUS:
      createSystemCaret(window_, fontHeight_);
      hasCaret_ = true;
      placeCaret();
      ShowCaret(window_);
      InvalidateRect(window_, nullptr, FALSE);
      notifyParent(window_, EN_SETFOCUS);
      NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, CHILDID_SELF);
      return 0;
    case WM_KILLFOCUS:
      if (!box_.preedit().empty()) {
        // What is being composed is kept, as the input method would on Enter.
        if (HIMC context = ImmGetContext(window_)) {
          ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
          ImmReleaseContext(window_, context);
        }
        if (!box_.preedit().empty()) box_.commit(box_.preedit());
      }
      hasCaret_ = false;
      DestroyCaret();
      endDrag();
      InvalidateRect(window_, nullptr, FALSE);
      notifyParent(window_, EN_KILLFOCUS);
      return 0;

    case WM_IME_SETCONTEXT:
      // The composition is drawn in place, in the box; the input method shows only its
      // candidates.
      lParam &= ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW);
      break;
    case WM_IME_STARTCOMPOSITION:
      startComposition();
      return 0;
    case WM_IME_COMPOSITION:
      onComposition(lParam);
      return 0;
    case WM_IME_ENDCOMPOSITION:
      if (!box_.preedit().empty()) box_.setPreedit({}, 0);
      return 0;
    case WM_IME_CHAR:
      return 0;  // the result came whole with WM_IME_COMPOSITION

    case WM_LBUTTONDOWN:
      onButtonDown(lParam, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      box_.selectWordAt(textX(GET_X_LPARAM(lParam)));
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
      if (wParam == kDragTimer && dragging_) box_.dragTo(textX(dragX_));
      return 0;
    case WM_CONTEXTMENU:
      onContextMenu(lParam);
      return 0;

    case WM_GETOBJECT:
      if (const LRESULT object = answerGetObject(window_, wParam, lParam, accessible_)) {
        return object;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void InputBox::setFont(HFONT font) {
  font_ = font;
  SelectObject(measureDc_, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(measureDc_, &metrics);
  fontHeight_ = metrics.tmHeight;
  fontAscent_ = metrics.tmAscent;
  box_.setFont(measureIn(measureDc_, true));
  viewportChanged();
  if (hasCaret_) {
    DestroyCaret();
    createSystemCaret(window_, fontHeight_);
    placeCaret();
    ShowCaret(window_);
  }
}

void InputBox::viewportChanged() {
  RECT client{};
  GetClientRect(window_, &client);
  box_.setViewportWidth(client.right - 2 * kMargin);
  InvalidateRect(window_, nullptr, FALSE);
}

int InputBox::textTop() const {
  // The line stands in the middle of the box, whatever the font's height.
  RECT client{};
  GetClientRect(window_, &client);
  return std::max(0, static_cast<int>(client.bottom - fontHeight_) / 2);
}

double InputBox::textX(int x) const {
  return static_cast<double>(x - kMargin);
}

void InputBox::textChanged(std::size_t, std::u16string_view, std::u16string_view) {
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
  notifyParent(window_, EN_CHANGE);
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void InputBox::selectionChanged() {
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
  NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, window_, OBJID_CLIENT, CHILDID_SELF);
}

void InputBox::viewChanged() {
  InvalidateRect(window_, nullptr, FALSE);
  placeCaret();
}

void InputBox::placeCaret() {
  if (!hasCaret_) return;
  SetCaretPos(kMargin + static_cast<int>(std::lround(box_.caretX())), textTop());
  if (!box_.preedit().empty()) placeInputMethodWindows();
}

void InputBox::paint(HDC target, const RECT& client) {
  OffscreenDc offscreen(target, client.right, client.bottom);
  HDC dc = offscreen.dc();
  // The parent may pick the colours, as for an edit box.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window_), WM_CTLCOLOREDIT,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window_)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &client, brush);
  const COLORREF textColour = GetTextColor(dc);
  HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  const int top = textTop();
  const int areaRight = static_cast<int>(client.right) - kMargin;
  const RECT area{kMargin, 0, areaRight, client.bottom};
  // As an edit box does, the selection shows only while the box has the focus.
  const bool focused = GetFocus() == window_;
  const std::vector<box::InputBox::Cell> cells = box_.visibleCells();
  // Drawn in runs of cells that look alike, each with the model's advances, so that what
  // is drawn is where the caret and the hit testing think it is. A cluster's advance goes on
  // its last unit: the units before it stay at its origin, where the font engine shapes the
  // whole cluster, a pair into one glyph and a mark onto its letter.
  std::wstring units;
  std::vector<INT> advances;
  for (std::size_t first = 0; first < cells.size();) {
    const bool selected = focused && cells[first].selected;
    const bool preedit = cells[first].preedit;
    units.clear();
    advances.clear();
    const int left = kMargin + static_cast<int>(std::lround(cells[first].x));
    int right = left;
    std::size_t end = first;
    for (; end < cells.size() && (focused && cells[end].selected) == selected &&
           cells[end].preedit == preedit;
         ++end) {
      const box::InputBox::Cell& cell = cells[end];
      const int cellRight = kMargin + static_cast<int>(std::lround(cell.x + cell.width));
      for (std::size_t k = 0; k < cell.text.size(); ++k) {
        units.push_back(cell.text.size() == 1 ? shownUnit(cell.text[k])
                                              : static_cast<wchar_t>(cell.text[k]));
        advances.push_back(k + 1 == cell.text.size() ? cellRight - right : 0);
      }
      right = cellRight;
    }
    if (selected) {
      const RECT highlight{left, top, right, top + fontHeight_};
      FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
    ExtTextOutW(dc, left, top, ETO_CLIPPED, &area, units.data(), static_cast<UINT>(units.size()),
                advances.data());
    if (preedit) {  // what the input method composes is underlined, as it is everywhere
      const RECT underline{std::max(left, kMargin), top + fontAscent_ + 1,
                           std::min(right, areaRight), top + fontAscent_ + 2};
      FillRect(dc, &underline, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    first = end;
  }
  SelectObject(dc, oldFont);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

bool InputBox::onKeyDown(WPARAM key) {
  const bool control = held(VK_CONTROL);
  const bool shift = held(VK_SHIFT);
  // Ctrl with Alt is AltGr, which types: no shortcut of ours.
  const bool shortcut = control && !held(VK_MENU);
  switch (key) {
    case VK_LEFT:
    case VK_UP:  // a line has no rows: up and down go along it, as in an edit box
      box_.move(control ? Move::WordLeft : Move::Left, shift);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      box_.move(control ? Move::WordRight : Move::Right, shift);
      return true;
    case VK_HOME:
      box_.move(Move::Home, shift);
      return true;
    case VK_END:
      box_.move(Move::End, shift);
      return true;
    case VK_BACK:
      box_.erase(control ? Erase::WordBefore : Erase::CharacterBefore);
      return true;
    case VK_DELETE:
      if (shift && !control) {
        cut();
      } else {
        box_.erase(control ? Erase::WordAfter : Erase::CharacterAfter);
      }
      return true;
    case VK_INSERT:
      if (control && !shift) copy();
      if (shift && !control) paste();
      return true;
    default:
      break;
  }
  if (!shortcut) return false;
  switch (key) {
    case 'A':
      box_.selectAll();
      return true;
    case 'C':
      copy();
      return true;
    case 'X':
      cut();
      return true;
    case 'V':
      paste();
      return true;
    case 'Z':
      if (shift) {
        box_.redo();
      } else {
        box_.undo();
      }
      return true;
    case 'Y':
      box_.redo();
      return true;
    default:
      return false;
  }
}

void InputBox::onChar(wchar_t unit) {
  const auto typed = static_cast<char16_t>(unit);
  // A character beyond the first plane arrives in two messages, one half in each.
  if (box::isHighSurrogate(typed)) {
    highSurrogate_ = unit;
    return;
  }
  const wchar_t high = std::exchange(highSurrogate_, L'\0');
  if (box::isLowSurrogate(typed)) {
    if (high == L'\0') return;
    const char16_t pair[] = {static_cast<char16_t>(high), typed};
    box_.insert(std::u16string_view(pair, 2));
    return;
  }
  // Backspace, Ctrl+letters, Enter and Esc arrive as control characters too; the keys
  // themselves have done what they do.
  if (isControlCharacter(typed)) return;
  box_.insert(std::u16string_view(&typed, 1));
}

void InputBox::onButtonDown(LPARAM point, bool shift) {
  // The focus first: its handler selects the text, then the press puts the caret where
  // the pointer is, as in an edit box.
  if (GetFocus() != window_) SetFocus(window_);
  box_.pressAt(textX(GET_X_LPARAM(point)), shift);
  SetCapture(window_);
  dragging_ = true;
  dragX_ = GET_X_LPARAM(point);
}

void InputBox::onMouseMove(LPARAM point) {
  if (!dragging_) return;
  dragX_ = GET_X_LPARAM(point);
  box_.dragTo(textX(dragX_));
  RECT client{};
  GetClientRect(window_, &client);
  // Left or right of the box the view keeps scrolling while the button is held still.
  const bool outside = dragX_ < kMargin || dragX_ >= client.right - kMargin;
  if (outside) {
    SetTimer(window_, kDragTimer, kDragScrollMs, nullptr);
  } else {
    KillTimer(window_, kDragTimer);
  }
}

void InputBox::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  KillTimer(window_, kDragTimer);
}

void InputBox::onContextMenu(LPARAM screenPoint) {
  if (GetFocus() != window_) SetFocus(window_);
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (screenPoint == -1) {  // from the keyboard: at the caret
    at = {kMargin + static_cast<int>(std::lround(box_.caretX())), textTop() + fontHeight_};
    ClientToScreen(window_, &at);
  }
  const bool selection = box_.selectionLength() > 0;
  const MenuItem items[] = {
      {kUndoCommand, box::kUndoLabel, box_.canUndo()},
      {kRedoCommand, box::kRedoLabel, box_.canRedo()},
      {kCutCommand, box::kCutLabel, selection, true},
      {kCopyCommand, box::kCopyLabel, selection},
      {kPasteCommand, box::kPasteLabel, IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE},
      {kDeleteCommand, box::kDeleteLabel, selection},
      {kSelectAllCommand, box::kSelectAllLabel, box_.size() > 0, true},
  };
  const UINT_PTR chosen = win32::chooseFromMenu(window_, at, items);
  switch (chosen) {
    case kUndoCommand:
      box_.undo();
      break;
    case kRedoCommand:
      box_.redo();
      break;
    case kCutCommand:
      cut();
      break;
    case kCopyCommand:
      copy();
      break;
    case kPasteCommand:
      paste();
      break;
    case kDeleteCommand:
      box_.removeSelection();
      break;
    case kSelectAllCommand:
      box_.selectAll();
      break;
    default:
      break;
  }
}

void InputBox::startComposition() {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  // The input method's own windows in the box's font, as what it composes is shown here.
  LOGFONTW font{};
  GetObjectW(font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT),
             sizeof(font), &font);
  ImmSetCompositionFontW(context, &font);
  ImmReleaseContext(window_, context);
  placeInputMethodWindows();
}

void InputBox::onComposition(LPARAM changes) {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  if ((changes & GCS_RESULTSTR) != 0) box_.commit(compositionString(context, GCS_RESULTSTR));
  if ((changes & GCS_COMPSTR) != 0) {
    const std::u16string composed = compositionString(context, GCS_COMPSTR);
    const LONG cursor = (changes & GCS_CURSORPOS) != 0
                            ? ImmGetCompositionStringW(context, GCS_CURSORPOS, nullptr, 0)
                            : static_cast<LONG>(composed.size());
    box_.setPreedit(composed, static_cast<std::size_t>(std::max(0L, cursor)));
  } else if (changes == 0 && !box_.preedit().empty()) {
    box_.setPreedit({}, 0);  // the composition was given up
  }
  ImmReleaseContext(window_, context);
  placeInputMethodWindows();
}

void InputBox::placeInputMethodWindows() {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  const int x = kMargin + static_cast<int>(std::lround(box_.caretX()));
  const int top = textTop();
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT;
  composition.ptCurrentPos = {x, top};
  ImmSetCompositionWindow(context, &composition);
  // The candidates below the line, never over it.
  CANDIDATEFORM candidates{};
  candidates.dwIndex = 0;
  candidates.dwStyle = CFS_EXCLUDE;
  candidates.ptCurrentPos = {x, top + fontHeight_};
  candidates.rcArea = {x, top, x + 1, top + fontHeight_};
  ImmSetCandidateWindow(context, &candidates);
  ImmReleaseContext(window_, context);
}

void InputBox::copy() {
  if (box_.selectionLength() == 0) return;
  copyToClipboard(window_, box_.selectedText());
}

void InputBox::cut() {
  if (box_.selectionLength() == 0) return;
  if (copyToClipboard(window_, box_.selectedText())) box_.removeSelection();
}

void InputBox::paste() {
  if (const auto text = textFromClipboard(window_)) box_.insert(*text);
}

}  // namespace velorin::win32
