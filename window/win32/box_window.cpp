/*
 * Gives a portable box::Editor a Win32 window: handleMessage() turns messages into editor calls,
 * and the editor answers through host callbacks that repaint, place the caret and tell the parent
 * and screen readers. A message is offered to ownMessage() first, then to the filter for repeated
 * characters, the edit-control messages, the switch, and last DefWindowProcW. The constructor is
 * only half the setup: attach() must run before messages that use automation_ arrive. The
 * measuring DC and the font metrics serve layout, caret and drawing alike, so setFont() renews
 * them before it calls fontChanged().
 */
#include "window/win32/box_window.h"

#include <imm.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "window/box/text_steps.h"
#include "window/win32/accessible.h"
#include "window/win32/clipboard.h"
#include "window/win32/drag_drop/drag_out.h"
#include "window/win32/edit_messages.h"
#include "window/win32/font_measure.h"
#include "window/win32/key_map.h"
#include "window/win32/shaped_text.h"
#include "window/win32/text_box_accessible.h"
#include "window/win32/wide.h"

namespace velorin::win32 {

namespace {

// Identifies the editor's timer in SetTimer, KillTimer and WM_TIMER, so that other timers of the
// window do not tick the editor.
constexpr UINT_PTR kTicker = 1;

// Double buffering: a box is drawn into a bitmap its size, then copied at once, so that it
// never shows half a frame.
class OffscreenDc {
 public:
  // The bitmap is made to match `target`, not the new memory DC, which starts out with a
  // monochrome one. Sizes are raised to 1 because Windows answers a zero size with a monochrome
  // bitmap as well.
  OffscreenDc(HDC target, int width, int height)
      : dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, std::max(1, width), std::max(1, height))),
        old_(SelectObject(dc_, bitmap_)) {}
  ~OffscreenDc() {
    // A bitmap cannot be deleted while a DC has it selected, so the old one goes back in first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffscreenDc(const OffscreenDc&) = delete;
  OffscreenDc& operator=(const OffscreenDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The menu's items carry the command's number plus one: 0 is "nothing chosen".
UINT_PTR menuId(box::Command command) {
  // Command 0 becomes item 1, which keeps it apart from the 0 that TrackPopupMenu returns when the
  // menu is dismissed.
  return static_cast<UINT_PTR>(command) + 1;
}

}  // namespace

ATOM registerBoxClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and
  // WM_LBUTTONDBLCLK would never come.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  // Room for one pointer, the one boxObjectOf() reads at index 0. Windows fills it with zeros, so
  // it reads as null until the object is stored there.
  windowClass.cbWndExtra = sizeof(void*);
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  windowClass.lpszClassName = className;
  const ATOM atom = RegisterClassExW(&windowClass);
  if (atom == 0) throw std::runtime_error("registering a box's window class failed");
  return atom;
}

BoxWindow* boxObjectOf(HWND window, ATOM atom) {
  // The class is checked before the extra bytes are read: in a window of another class, index 0
  // may hold something else or not exist. The result may still be null for a box whose object has
  // not been stored.
  if (atom == 0 || window == nullptr || GetClassWord(window, GCW_ATOM) != atom) return nullptr;
  return reinterpret_cast<BoxWindow*>(GetWindowLongPtrW(window, 0));
}

namespace {

// Whether TranslateMessage makes `unit` of the key: Backspace (with Ctrl, DEL on Windows and
// BS under Wine), and Ctrl with a letter.
bool translatedFrom(WPARAM key, WPARAM unit) {
  if (key == VK_BACK) return unit == 0x08 || unit == 0x7F;
  // Ctrl with a letter gives the letter's place in the alphabet: for C, 0x43 - 0x41 + 1 is 3.
  return key >= 'A' && key <= 'Z' && unit == key - 'A' + 1;
}

}  // namespace

// The editor is held by reference and must outlive this object. The accessible object's callbacks
// capture `this`, which is why the destructor has to cut them off.
BoxWindow::BoxWindow(HWND window, box::Editor& editor, bool controlsAsSpaces)
    : window_(window),
      editor_(editor),
      accessible_(std::make_shared<TextBoxAccessible>(
          window, [this] { return editor_.text(0, editor_.size()); },
          [this] { return editor_.readOnly(); })),
      controlsAsSpaces_(controlsAsSpaces),
      border_(window),
      measureDc_(CreateCompatibleDC(nullptr)) {}

BoxWindow::~BoxWindow() {
  // A screen reader may still hold a share of this object, whose callbacks reach into this window
  // and its editor, so it is detached before they go.
  accessible_->detach();
  DeleteDC(measureDc_);
}

// The order counts. automation_ is made before the editor gets its host, because the change and
// selection callbacks use it without a check. setFont(nullptr) comes last: it loads the first
// metrics and has the layout done through fontChanged().
void BoxWindow::attach(const wchar_t* automationId, std::unique_ptr<box::TextUnits> units) {
  automation_ = std::make_unique<uia::BoxAutomation>(
      window_, automationId, std::move(units),
      [this] {
        return uia::TextArea{textOrigin(), static_cast<int>(metrics_.tmHeight)};
      },
      [this] { return editor_.readOnly(); });
  editor_.setHost(this);
  dropTarget_ = std::make_unique<DropTarget>(window_, editor_,
                                             [this](POINT client) { return textPoint(client); });
  setFont(nullptr);
}

void BoxWindow::setAccessibleTexts(std::wstring name, std::wstring description) {
  // The first call gets the strings as they are and only the second takes them over; the other way
  // round, automation would receive emptied strings.
  automation_->setTexts(name, description);
  accessible_->setTexts(std::move(name), std::move(description));
}

HFONT BoxWindow::font() const {
  // A null font_ stands for the system font, while WM_GETFONT still reports the null. The handle
  // is borrowed and is not deleted here.
  return font_ != nullptr ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

box::AdvanceCache::Measure BoxWindow::measure() const {
  // Measures with whatever font is selected in measureDc_, so the results hold only until
  // setFont() selects another.
  return measureIn(measureDc_, controlsAsSpaces_);
}

box::TextEngine BoxWindow::textEngine() const {
  return textEngineIn(measureDc_, controlsAsSpaces_);
}

void BoxWindow::drawCells(HDC dc, std::span<const box::Cell> cells, POINT origin, const RECT& clip,
                          bool focused, std::span<const box::PreeditFormat> preeditFormats) {
  cellPainter_.draw(dc, cells, {origin, metrics_.tmHeight, metrics_.tmAscent, clip}, focused,
                    controlsAsSpaces_, preeditFormats);
}

// Client to text coordinates: with the origin at 3, a pointer at 10 gives 7, and one in the margin
// at 1 gives -2.
box::Point BoxWindow::textPoint(POINT client) const {
  const POINT origin = textOrigin();
  return {static_cast<double>(client.x - origin.x), static_cast<double>(client.y - origin.y)};
}

POINT BoxWindow::clientPoint(box::Point text) const {
  const POINT origin = textOrigin();
  // The inverse of textPoint(), rounded to whole pixels: origin 3 and text x 7.6 give 11.
  return {origin.x + static_cast<LONG>(std::lround(text.x)),
          origin.y + static_cast<LONG>(std::lround(text.y))};
}

LRESULT BoxWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> answer = ownMessage(message, wParam, lParam)) return *answer;
  if (message == WM_CHAR && translatedKey_ && translatedFrom(*translatedKey_, wParam)) {
    // The key itself has done what its control character asks (TranslateMessage sends
    // Backspace and Ctrl+letters again as characters): not twice.
    translatedKey_.reset();
    return 0;
  }
  if (const std::optional<LRESULT> answer =
          answerEditMessage(editor_, window_, textOrigin(), message, wParam, lParam)) {
    return *answer;
  }
  switch (message) {
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      // The low word of lParam is the sender's request to redraw at once.
      if (LOWORD(lParam) != 0) invalidate();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE: {
      RECT client{};
      GetClientRect(window_, &client);
      clientResized(client);
      invalidate();
      return 0;
    }
    case WM_ENABLE:
      invalidate();
      border_.stateChanged();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;  // painted whole, off screen
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // The caller supplies the DC and wants a full picture; there is no update region to
      // validate, hence no BeginPaint().
      paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_NCPAINT:
      return border_.paint(wParam);
    case WM_THEMECHANGED:
      border_.themeChanged();
      return 0;

    case WM_GETDLGCODE:
      // The arrows and typing belong to the box; Tab, Enter, Esc and the access keys stay
      // with the dialog manager, which moves on, presses Start or presses Exit. HASSETSEL:
      // tabbing in selects the text first, as in an edit box, before the focus handler runs.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
      translatedKey_.reset();
      // Only a key the editor has used is remembered, so the character of an unused one still gets
      // through. Clearing it at each key press keeps an old key from swallowing a later character.
      // If Ctrl+C is used, C is kept and the WM_CHAR with unit 3 that follows is dropped.
      if (onKeyDown(wParam)) translatedKey_ = wParam;
      return 0;
    case WM_SETFOCUS:
      onFocus(true);
      return 0;
    case WM_KILLFOCUS:
      onFocus(false);
      return 0;

    case WM_LBUTTONDOWN:
      onButtonDown(lParam, (wParam & MK_SHIFT) != 0, 1);
      return 0;
    case WM_LBUTTONDBLCLK:
      onButtonDown(lParam, false, 2);
      return 0;
    case WM_MOUSEMOVE:
      border_.pointerMoved(false);
      editor_.pointerMoved(textPoint({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_NCMOUSEMOVE:
      border_.pointerMoved(true);
      // Goes on to DefWindowProcW, unlike a move over the client area, so that the scroll bar and
      // border keep their standard behaviour.
      break;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
      border_.pointerLeft();
      return 0;
    case WM_LBUTTONUP:
      editor_.pointerReleased();
      return 0;
    case WM_CAPTURECHANGED:
      // Windows sends this after the box's own ReleaseCapture() too, not only when another window
      // takes the mouse, so the editor must expect it at the end of an ordinary drag.
      editor_.pointerCaptureLost();
      return 0;
    case WM_TIMER:
      if (wParam == kTicker) editor_.tick();
      return 0;
    case WM_CONTEXTMENU:
      onContextMenu(lParam);
      return 0;

    case WM_GETOBJECT:
      // UI Automation is asked before the older accessible object. Each answers 0 for a request
      // that is not its own, and if both do, DefWindowProcW replies.
      if (const LRESULT provider = automation_->answerGetObject(wParam, lParam)) return provider;
      if (const LRESULT object = answerGetObject(window_, wParam, lParam, accessible_)) {
        return object;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void BoxWindow::setFont(HFONT font) {
  font_ = font;
  // The font has to be in the DC before its metrics are read, and the metrics have to be current
  // before fontChanged() lays out with them.
  SelectObject(measureDc_, this->font());
  GetTextMetricsW(measureDc_, &metrics_);
  fontChanged();
  // A caret's height is fixed when it is created, so a new font needs a new caret.
  if (hasCaret_) {
    DestroyCaret();
    createCaret();
  }
}

void BoxWindow::createCaret() {
  // As wide as the user has asked carets to be, for those who cannot find a thin one.
  DWORD width = 1;
  // If the call fails, width keeps its 1; a setting of 0 is raised to 1 below.
  SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
  CreateCaret(window_, nullptr, static_cast<int>(std::max<DWORD>(width, 1)), metrics_.tmHeight);
  hasCaret_ = true;
  // Placed while still hidden, so that it does not flash at an earlier position.
  placeCaret();
  ShowCaret(window_);
}

void BoxWindow::placeCaret() {
  // Without the focus there is no caret of this window to move, and caretPlaced() is not called
  // either. With the focus it is called even when the caret is out of sight.
  if (!hasCaret_) return;
  if (const std::optional<box::Point> at = caretPoint()) {
    const POINT place = clientPoint(*at);
    SetCaretPos(place.x, place.y);
  } else {
    SetCaretPos(-1000, -1000);  // scrolled out of sight, as an edit box does
  }
  caretPlaced();
}

void BoxWindow::onFocus(bool gained) {
  if (gained) {
    createCaret();
  } else {
    // Runs while the caret still exists. After it hasCaret_ is cleared, so a placeCaret() caused
    // by the steps below does nothing instead of moving a caret that is gone.
    focusLeaving();
    hasCaret_ = false;
    DestroyCaret();
    // Ends a selection by mouse that is still under way, since the button may now be released over
    // another window.
    editor_.pointerReleased();
  }
  invalidate();
  border_.stateChanged();
  notifyParent(gained ? EN_SETFOCUS : EN_KILLFOCUS);
  if (gained) notifyAccessibility(EVENT_OBJECT_FOCUS);
  if (gained) automation_->focused();
}

void BoxWindow::paint(HDC target) {
  RECT client{};
  GetClientRect(window_, &client);
  OffscreenDc offscreen(target, client.right, client.bottom);
  HDC dc = offscreen.dc();
  // The parent may pick the colours, as for an edit box: a disabled box is asked for as a
  // static one, whose background is the dialog's face unless the parent says otherwise, and
  // its text is grey whatever the parent picks.
  const bool enabled = IsWindowEnabled(window_) != FALSE;
  // The defaults go into the DC before the parent is asked, so a parent that sets only some
  // colours, or none, leaves usable ones behind.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  const UINT colours = editor_.readOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  // The brush stays the property of whoever returned it and is not deleted here. A null answer
  // falls back to a system brush.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window_), colours,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window_)));
  if (brush == nullptr) brush = GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, font());
  SetBkMode(dc, TRANSPARENT);
  // As an edit box does, the selection shows only while the box has the focus.
  draw(dc, client, hasFocus());
  // The window's font must be out of the DC before OffscreenDc deletes it.
  SelectObject(dc, oldFont);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

bool BoxWindow::onKeyDown(WPARAM key) {
  const std::optional<box::Key> portable = portableKey(key);
  // A key without a portable counterpart counts as unused, so the character it produces is not
  // held back.
  if (!portable) return false;
  return editor_.pressKey(*portable, heldModifiers());
}

void BoxWindow::onButtonDown(LPARAM point, bool extend, int clicks) {
  // The focus first: its handler sets the selection, then the press puts the caret where
  // the pointer is, as in an edit box.
  if (!hasFocus()) SetFocus(window_);
  // The time is that of the click itself, not of its handling, so a slow focus change does not
  // stretch the gap between two clicks.
  editor_.pointerPressed(textPoint({GET_X_LPARAM(point), GET_Y_LPARAM(point)}), extend,
                         static_cast<long long>(GetMessageTime()), clicks);
}

void BoxWindow::onContextMenu(LPARAM screenPoint) {
  if (!hasFocus()) SetFocus(window_);
  box::Point at{};
  if (screenPoint == -1) {  // from the keyboard: below the caret
    // A visible caret at y 32 in rows of 16 opens the menu at 48. A caret out of sight counts as
    // the text origin, so the menu opens one row below that.
    const box::Point caret = caretPoint().value_or(box::Point{});
    at = {caret.x, caret.y + metrics_.tmHeight};
  } else {
    // The macros keep the sign: on a monitor left of the main one x may be -5, which LOWORD would
    // turn into 65531.
    POINT client{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    ScreenToClient(window_, &client);
    at = textPoint(client);
  }
  editor_.openContextMenu(at);
}

void BoxWindow::textChanged(std::size_t offset, std::u16string_view removed,
                            std::u16string_view inserted) {
  textReplaced(offset, removed.size(), inserted.size());
}

void BoxWindow::textReplaced(std::size_t offset, std::size_t removed, std::size_t inserted) {
  // As an edit box tells its parent: before the change is shown, then after.
  notifyParent(EN_UPDATE);
  changeShown(offset, removed, inserted);
  notifyParent(EN_CHANGE);
}

// For text set without EN_UPDATE or EN_CHANGE to the parent. The display, the caret and screen
// readers still follow, with the whole text counted as replaced from offset 0.
void BoxWindow::textSetUntold(std::size_t removed, std::size_t inserted) {
  changeShown(0, removed, inserted);
}

void BoxWindow::changeShown(std::size_t offset, std::size_t removed, std::size_t inserted) {
  invalidate();
  placeCaret();
  notifyAccessibility(EVENT_OBJECT_VALUECHANGE);
  automation_->textChanged(offset, removed, inserted);
}

// New margins change the room for text without a WM_SIZE, so the layout is redone here from the
// unchanged client area.
void BoxWindow::marginsChanged() {
  RECT client{};
  GetClientRect(window_, &client);
  clientResized(client);
  invalidate();
  placeCaret();
}

void BoxWindow::notice(Notice notice) {
  switch (notice) {
    case Notice::LimitReached:
      notifyParent(EN_MAXTEXT);
      break;
    case Notice::Scrolled:
      notifyParent(EN_VSCROLL);
      break;
    case Notice::ReadOnlyChanged:
      // The parent is not told, as an edit box does not tell it; screen readers are.
      notifyAccessibility(EVENT_OBJECT_STATECHANGE);
      automation_->readOnlyChanged(editor_.readOnly());
      break;
  }
}

void BoxWindow::selectionChanged() {
  invalidate();
  placeCaret();
  notifyAccessibility(EVENT_OBJECT_TEXTSELECTIONCHANGED);
  automation_->selectionChanged();
}

void BoxWindow::viewChanged() {
  invalidate();
  placeCaret();
}

void BoxWindow::scrolled() {
  viewMoved();
  invalidate();
  placeCaret();
}

void BoxWindow::rowsChanged() {
  viewMoved();
  invalidate();
  placeCaret();
}

void BoxWindow::setClipboard(std::u16string_view text) {
  copyToClipboard(window_, text);
}

std::optional<std::u16string> BoxWindow::clipboardText() const {
  return textFromClipboard(window_);
}

bool BoxWindow::clipboardHasText() const {
  return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

void BoxWindow::startTicker(int intervalMs) {
  // Starting again with the same id replaces the running timer, so there is one ticker at a time,
  // with the latest interval.
  SetTimer(window_, kTicker, static_cast<UINT>(intervalMs), nullptr);
}

void BoxWindow::stopTicker() {
  KillTimer(window_, kTicker);
}

// Releases the mouse only while this window holds it: ReleaseCapture() would otherwise take it
// from another window of the thread.
void BoxWindow::setCapture(bool captured) {
  if (captured) {
    SetCapture(window_);
  } else if (GetCapture() == window_) {
    ReleaseCapture();
  }
}

bool BoxWindow::canDragOut() const {
  // Before attach() there is no drop target, and the answer is no.
  return dropTarget_ && dropTarget_->ready();
}

double BoxWindow::dragStartDistance() const {
  return GetSystemMetrics(SM_CXDRAG);
}

box::DropEffect BoxWindow::dragOut(std::u16string_view text, bool mayMove) {
  return dragTextOut(text, mayMove);
}

int BoxWindow::doubleClickMs() const {
  return static_cast<int>(GetDoubleClickTime());
}

double BoxWindow::doubleClickDistance() const {
  // The rectangle Windows allows around the first click, half its size either way.
  return GetSystemMetrics(SM_CXDOUBLECLK) / 2.0;
}

// Blocks until the user chooses or dismisses. TPM_RETURNCMD returns the item's number instead of
// sending WM_COMMAND, and TPM_NONOTIFY keeps menu messages from the window. The number is then
// looked up among the entries; 0 matches none and gives nullopt.
std::optional<box::Command> BoxWindow::chooseFromMenu(std::span<const box::MenuEntry> entries,
                                                      box::Point at) {
  HMENU menu = CreatePopupMenu();
  for (const box::MenuEntry& entry : entries) {
    // No separator at the top, even if the first entry asks for one.
    if (entry.separatorBefore && GetMenuItemCount(menu) > 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuW(menu, static_cast<UINT>(MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED)),
                menuId(entry.command), toWide(entry.label).c_str());
  }
  POINT screen = clientPoint(at);
  ClientToScreen(window_, &screen);
  const auto chosen =
      static_cast<UINT_PTR>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                           screen.x, screen.y, 0, window_, nullptr));
  DestroyMenu(menu);
  for (const box::MenuEntry& entry : entries) {
    if (menuId(entry.command) == chosen) return entry.command;
  }
  return std::nullopt;
}

void BoxWindow::notifyParent(WORD code) {
  const auto id = static_cast<WORD>(GetDlgCtrlID(window_));
  // Sent, not posted: the parent's handler runs before this returns and may already have changed
  // the box by then.
  SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(window_));
}

void BoxWindow::notifyAccessibility(DWORD event) {
  // The ids name the client object itself, the same one WM_GETOBJECT is asked for when a screen
  // reader follows up the event.
  NotifyWinEvent(event, window_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace velorin::win32
