#include "window/win32/input_method_requests.h"

#include <imm.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "window/box/text_steps.h"

namespace velorin::win32 {

namespace {

// The stretch of the text handed over: the selection, or the caret, with up to
// kInputMethodContext units on either side, never cutting a character in two.
struct Excerpt {
  std::size_t start;
  std::size_t end;
};

Excerpt excerptAround(const box::InputBox& box) {
  const std::u16string& text = box.text();
  std::size_t start = box.selectionStart() - std::min(box.selectionStart(), kInputMethodContext);
  std::size_t end = std::min(text.size(), box.selectionEnd() + kInputMethodContext);
  if (start > 0 && box::isLowSurrogate(text[start])) --start;
  if (end < text.size() && box::isLowSurrogate(text[end])) ++end;
  return {start, end};
}

// RECONVERTSTRING with the excerpt after it and the stretch [from, to) of the text as the
// part to convert; with no buffer, the size it needs.
LRESULT answerReconvert(const box::InputBox& box, std::size_t from, std::size_t to, LPARAM data) {
  const Excerpt excerpt = excerptAround(box);
  const std::size_t units = excerpt.end - excerpt.start;
  const std::size_t size = sizeof(RECONVERTSTRING) + (units + 1) * sizeof(wchar_t);
  auto* answer = reinterpret_cast<RECONVERTSTRING*>(data);
  if (answer == nullptr) return static_cast<LRESULT>(size);
  if (answer->dwSize < size) return 0;
  const auto offset = static_cast<DWORD>((from - excerpt.start) * sizeof(wchar_t));
  const auto length = static_cast<DWORD>(to - from);
  answer->dwVersion = 0;
  answer->dwStrLen = static_cast<DWORD>(units);
  answer->dwStrOffset = sizeof(RECONVERTSTRING);
  answer->dwCompStrLen = length;
  answer->dwCompStrOffset = offset;
  answer->dwTargetStrLen = length;
  answer->dwTargetStrOffset = offset;
  auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(answer) + answer->dwStrOffset);
  std::memcpy(out, box.text().data() + excerpt.start, units * sizeof(wchar_t));
  out[units] = L'\0';
  return static_cast<LRESULT>(size);
}

// The input method's choice of what to convert again: selected, so that its result replaces
// it as typing would.
LRESULT confirmReconvert(HWND window, const box::InputBox& box, LPARAM data) {
  const auto* asked = reinterpret_cast<const RECONVERTSTRING*>(data);
  if (asked == nullptr) return FALSE;
  const Excerpt excerpt = excerptAround(box);
  const std::size_t start = excerpt.start + asked->dwCompStrOffset / sizeof(wchar_t);
  const std::size_t end = start + asked->dwCompStrLen;
  if (end > excerpt.end) return FALSE;
  SendMessageW(window, EM_SETSEL, start, static_cast<LPARAM>(end));
  return TRUE;
}

// Where the composed character `index` is drawn, from the left of the text area: the
// composition stands at the caret, and a character beyond it at its end.
double compositionX(const box::InputBox& box, std::size_t index) {
  double x = box.xOf(box.caret()).value_or(0);
  std::size_t units = 0;
  for (const box::Cell& cell : box.visibleCells()) {
    if (!cell.preedit) continue;
    if (units >= index) return cell.x;
    units += cell.text.size();
    x = cell.x + cell.width;
  }
  return x;
}

LRESULT answerCharacterPosition(HWND window, const box::InputBox& box, RECT caret, LPARAM data) {
  auto* asked = reinterpret_cast<IMECHARPOSITION*>(data);
  if (asked == nullptr || asked->dwSize < sizeof(IMECHARPOSITION)) return FALSE;
  // The caret's x is the text area's left plus the model's caret x: the difference is the
  // text area's left edge.
  const double areaLeft = static_cast<double>(caret.left) - box.caretX();
  POINT at{static_cast<LONG>(areaLeft + compositionX(box, asked->dwCharPos)), caret.top};
  ClientToScreen(window, &at);
  asked->pt = at;
  asked->cLineHeight = static_cast<UINT>(caret.bottom - caret.top);
  RECT document{};
  GetClientRect(window, &document);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&document), 2);
  asked->rcDocument = document;
  return TRUE;
}

}  // namespace

LRESULT answerInputMethodRequest(HWND window, const box::InputBox& box, RECT caret, WPARAM request,
                                 LPARAM data) {
  switch (request) {
    case IMR_COMPOSITIONWINDOW: {
      auto* form = reinterpret_cast<COMPOSITIONFORM*>(data);
      if (form == nullptr) return FALSE;
      form->dwStyle = CFS_POINT;
      form->ptCurrentPos = {caret.left, caret.top};
      return TRUE;
    }
    case IMR_CANDIDATEWINDOW: {
      // Below the line, never over it.
      auto* form = reinterpret_cast<CANDIDATEFORM*>(data);
      if (form == nullptr) return FALSE;
      form->dwStyle = CFS_EXCLUDE;
      form->ptCurrentPos = {caret.left, caret.bottom};
      form->rcArea = caret;
      return TRUE;
    }
    case IMR_QUERYCHARPOSITION:
      return answerCharacterPosition(window, box, caret, data);
    case IMR_RECONVERTSTRING:
      return answerReconvert(box, box.selectionStart(), box.selectionEnd(), data);
    case IMR_CONFIRMRECONVERTSTRING:
      return confirmReconvert(window, box, data);
    case IMR_DOCUMENTFEED:
      return answerReconvert(box, box.caret(), box.caret(), data);
    default:
      return 0;
  }
}

}  // namespace velorin::win32
