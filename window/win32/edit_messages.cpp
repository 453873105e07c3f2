/*
 * Translates between the window messages of an edit box and the portable requests its editor
 * answers. answerEditMessage looks the message up in a table, unpack reads the sender's parameters
 * into a request, box::answer does the work, and pack writes the reply into the sender's buffers
 * and the return value. The two ends must agree on each message: pack copies reply text without
 * measuring the buffer again, relying on the room that unpack put into the request.
 */
#include "window/win32/edit_messages.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace velorin::win32 {

namespace {

using box::Message;

struct Pair {
  UINT windows;
  Message portable;
};

// WM_IME_CHAR is unpacked as WM_CHAR: in a Unicode window both bring one UTF-16 unit.
constexpr Pair kMessages[] = {
    {WM_GETTEXT, Message::GetText},
    {WM_GETTEXTLENGTH, Message::GetTextLength},
    {EM_GETSEL, Message::GetSelection},
    {EM_SETSEL, Message::SetSelection},
    {WM_SETTEXT, Message::SetText},
    {EM_REPLACESEL, Message::ReplaceSelection},
    {EM_GETLINE, Message::GetLine},
    {EM_GETLINECOUNT, Message::GetLineCount},
    {EM_LINEINDEX, Message::LineIndex},
    {EM_LINELENGTH, Message::LineLength},
    {EM_LINEFROMCHAR, Message::LineFromChar},
    {EM_POSFROMCHAR, Message::PositionFromChar},
    {EM_CHARFROMPOS, Message::CharFromPosition},
    {EM_GETFIRSTVISIBLELINE, Message::FirstVisibleLine},
    {EM_SCROLLCARET, Message::ScrollCaret},
    {EM_LINESCROLL, Message::LineScroll},
    {EM_SCROLL, Message::Scroll},
    {WM_VSCROLL, Message::VerticalScroll},
    {WM_MOUSEWHEEL, Message::Wheel},
    {EM_GETTHUMB, Message::GetThumb},
    {EM_SETLIMITTEXT, Message::SetLimit},
    {EM_GETLIMITTEXT, Message::GetLimit},
    {EM_GETMODIFY, Message::GetModify},
    {EM_SETMODIFY, Message::SetModify},
    {EM_SETREADONLY, Message::SetReadOnly},
    {EM_CANUNDO, Message::CanUndo},
    {EM_UNDO, Message::Undo},
    {WM_UNDO, Message::Undo},
    {EM_EMPTYUNDOBUFFER, Message::EmptyUndoBuffer},
    {WM_CUT, Message::Cut},
    {WM_COPY, Message::Copy},
    {WM_PASTE, Message::Paste},
    {WM_CLEAR, Message::Clear},
    {WM_CHAR, Message::Character},
    {WM_IME_CHAR, Message::Character},
    {EM_GETMARGINS, Message::GetMargins},
    {EM_SETMARGINS, Message::SetMargins},
    {EM_GETRECT, Message::GetRect},
};

std::optional<Message> portableMessage(UINT message) {
  for (const Pair& pair : kMessages) {
    if (pair.windows == message) return pair.portable;
  }
  return std::nullopt;
}

// wchar_t is 16 bits on Windows, so the sender's text is viewed in place, not copied; the view is
// good only while the message is being handled. A null pointer gives empty text.
std::u16string_view textParam(LPARAM lParam) {
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), std::char_traits<wchar_t>::length(text)};
}

long wheelLinesPerNotch() {
  // Stays at 3 if the setting cannot be read.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A setting of one page per notch travels as -1, which no count of lines can be.
  return lines == WHEEL_PAGESCROLL ? -1 : static_cast<long>(lines);
}

// The thumb's full 32-bit place while it is dragged. The message has only 16 bits for it, where a
// position of 70000 would arrive as 4464.
std::optional<long> barTrackPosition(HWND window) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  if (!GetScrollInfo(window, SB_VERT, &info)) return std::nullopt;
  return info.nTrackPos;
}

box::Request unpack(Message portable, HWND window, POINT origin, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  box::Request request{portable};
  // Going through int keeps the low 32 bits with their sign, so an EM_SETSEL end of -1 stays -1
  // whether the sender filled 32 bits or 64.
  request.first = static_cast<long>(static_cast<int>(wParam));
  request.second = static_cast<long>(static_cast<int>(lParam));
  switch (portable) {
    case Message::GetText:
      request.count = wParam == 0 ? 0 : wParam - 1;  // room for the terminating null
      break;
    case Message::SetText:
      request.text = textParam(lParam);
      break;
    case Message::ReplaceSelection:
      request.text = textParam(lParam);
      break;
    case Message::GetLine:
      // The buffer's first WORD gives its size in units.
      request.count = lParam == 0 ? 0 : *reinterpret_cast<const WORD*>(lParam);
      break;
    case Message::CharFromPosition:
      // The macros keep the sign, so a point left of or above the client area stays negative.
      // Taking off the origin makes the point relative to the text area: with origin.x at 4, a
      // client x of 10 becomes 6.
      request.point = {static_cast<double>(GET_X_LPARAM(lParam) - origin.x),
                       static_cast<double>(GET_Y_LPARAM(lParam) - origin.y)};
      break;
    case Message::Scroll:
      request.first = static_cast<long>(scrollRequest(LOWORD(wParam)));
      break;
    case Message::VerticalScroll:
      request.first = static_cast<long>(scrollRequest(LOWORD(wParam)));
      request.second = HIWORD(wParam);
      // Only the two thumb codes carry a position, so the bar is asked for them alone.
      if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
        request.barPosition = barTrackPosition(window);
      break;
    case Message::Wheel:
      // Signed: one notch away from the user is 120, one towards the user -120.
      request.first = GET_WHEEL_DELTA_WPARAM(wParam);
      request.second = wheelLinesPerNotch();
      break;
    case Message::Character:
      (void)message;
      // One UTF-16 unit, never negative. A character beyond the basic plane comes as two messages,
      // one for each surrogate.
      request.first = static_cast<long>(static_cast<char16_t>(wParam));
      break;
    case Message::SetLimit:
      // Limited while still unsigned, because long has 32 bits on Windows: 0xFFFFFFFF becomes
      // 0x7FFFFFFF here, where a plain cast would make it -1.
      request.first = static_cast<long>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
      break;
    default:
      break;
  }
  return request;
}

// The terminating null is written but not counted: "abc" with `terminate` fills 4 units and
// returns 3. The buffer must have room for that extra unit.
LRESULT copyOut(std::u16string_view text, LPARAM buffer, bool terminate) {
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy(text.begin(), text.end(), out);
  if (terminate) out[text.size()] = L'\0';
  return static_cast<LRESULT>(text.size());
}

LRESULT pack(const box::Editor& editor, HWND window, POINT origin, const box::Request& request,
             const box::Reply& reply, WPARAM wParam, LPARAM lParam) {
  switch (request.message) {
    case Message::GetText:
      // A size of 0 leaves no room even for the terminating null, so nothing may be written.
      if (wParam == 0 || lParam == 0) return 0;
      return copyOut(reply.text, lParam, true);
    case Message::GetLine:
      // No terminating null, as an edit box copies it.
      if (lParam == 0) return 0;
      return copyOut(reply.text, lParam, false);
    case Message::GetSelection:
      // Each pointer may be null on its own, for a sender that wants one end or just the return
      // value.
      if (wParam != 0)
        *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(reply.selection.start());
      if (lParam != 0)
        *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(reply.selection.end());
      return reply.value;
    case Message::PositionFromChar:
      if (!reply.point) return -1;
      // Each coordinate is packed into 16 bits. A negative one survives that: -5 goes out as
      // 0xFFFB, and GET_Y_LPARAM reads it as -5 again.
      return MAKELRESULT(origin.x + static_cast<int>(std::lround(reply.point->x)),
                         origin.y + static_cast<int>(std::lround(reply.point->y)));
    case Message::CharFromPosition:
      // The message returns the character index and the line in 16 bits each, so an index of 70000
      // comes back as 4464.
      return MAKELRESULT(static_cast<WORD>(reply.value & 0xFFFF),
                         static_cast<WORD>(reply.line & 0xFFFF));
    case Message::GetRect:
      if (lParam != 0) {
        *reinterpret_cast<RECT*>(lParam) = {
            origin.x + static_cast<LONG>(std::lround(reply.rect.left)),
            origin.y + static_cast<LONG>(std::lround(reply.rect.top)),
            origin.x + static_cast<LONG>(std::lround(reply.rect.right)),
            origin.y + static_cast<LONG>(std::lround(reply.rect.bottom))};
      }
      return 0;
    case Message::SetReadOnly: {
      const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
      // Taken from the editor after it has answered, not from wParam, so the window's style bit
      // follows the state the box really has.
      const LONG_PTR wanted = editor.readOnly() ? style | ES_READONLY : style & ~ES_READONLY;
      if (wanted != style) SetWindowLongPtrW(window, GWL_STYLE, wanted);
      InvalidateRect(window, nullptr, FALSE);
      return reply.value;
    }
    default:
      return reply.value;
  }
}

}  // namespace

std::optional<LRESULT> answerEditMessage(box::Editor& editor, HWND window, POINT origin,
                                         UINT message, WPARAM wParam, LPARAM lParam) {
  // An empty result means the message is not in the table, which the caller can tell from an
  // answer of 0.
  const std::optional<Message> portable = portableMessage(message);
  if (!portable) return std::nullopt;
  const box::Request request = unpack(*portable, window, origin, message, wParam, lParam);
  const box::Reply reply = box::answer(editor, request);
  return pack(editor, window, origin, request, reply, wParam, lParam);
}

UINT windowsMessage(box::Message message) {
  // The first row wins where a portable message has two: Undo gives EM_UNDO, not WM_UNDO, and
  // Character gives WM_CHAR, not WM_IME_CHAR. Reordering the table can change this.
  for (const Pair& pair : kMessages) {
    if (pair.portable == message) return pair.windows;
  }
  return 0;
}

// Serves both EM_SCROLL and WM_VSCROLL, which share these codes. SB_ENDSCROLL has no case of its
// own and becomes Other.
box::ScrollRequest scrollRequest(WORD code) {
  switch (code) {
    case SB_LINEUP:
      return box::ScrollRequest::LineUp;
    case SB_LINEDOWN:
      return box::ScrollRequest::LineDown;
    case SB_PAGEUP:
      return box::ScrollRequest::PageUp;
    case SB_PAGEDOWN:
      return box::ScrollRequest::PageDown;
    case SB_TOP:
      return box::ScrollRequest::Top;
    case SB_BOTTOM:
      return box::ScrollRequest::Bottom;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return box::ScrollRequest::Thumb;
    default:
      return box::ScrollRequest::Other;
  }
}

// Not an exact inverse of scrollRequest: SB_THUMBTRACK becomes Thumb and comes back as
// SB_THUMBPOSITION, and a code that became Other comes back as SB_ENDSCROLL.
WORD scrollCode(box::ScrollRequest request) {
  switch (request) {
    case box::ScrollRequest::LineUp:
      return SB_LINEUP;
    case box::ScrollRequest::LineDown:
      return SB_LINEDOWN;
    case box::ScrollRequest::PageUp:
      return SB_PAGEUP;
    case box::ScrollRequest::PageDown:
      return SB_PAGEDOWN;
    case box::ScrollRequest::Top:
      return SB_TOP;
    case box::ScrollRequest::Bottom:
      return SB_BOTTOM;
    case box::ScrollRequest::Thumb:
      return SB_THUMBPOSITION;
    case box::ScrollRequest::Other:
      return SB_ENDSCROLL;
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new request lacks its case.
  return SB_ENDSCROLL;
}

}  // namespace velorin::win32
