#include "window/win32/input_box.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "unicode/utf16.h"
#include "window/box/text_steps.h"
#include "window/box/text_units.h"
#include "window/win32/font_measure.h"
#include "window/win32/input_method_requests.h"
#include "window/win32/shaped_text.h"

namespace velorin::win32 {

namespace {

std::u16string compositionString(HIMC context, DWORD which) {
  const LONG bytes = ImmGetCompositionStringW(context, which, nullptr, 0);
  if (bytes <= 0) return {};
  std::u16string text(static_cast<std::size_t>(bytes) / sizeof(char16_t), u'\0');
  ImmGetCompositionStringW(context, which, text.data(), static_cast<DWORD>(bytes));
  return text;
}

}  // namespace

InputBox::InputBox(HWND window) : BoxWindowOf(window, true) {
  attach(L"Text1", std::make_unique<box::InputBoxUnits>(model_));
}

std::optional<LRESULT> InputBox::ownMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_IME_SETCONTEXT:
      // The composition is drawn in place, in the box; the input method shows only its
      // candidates.
      return DefWindowProcW(window_, message, wParam,
                            lParam & ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW));
    case WM_IME_STARTCOMPOSITION:
      takenResult_.reset();
      startComposition();
      return 0;
    case WM_IME_COMPOSITION:
      onComposition(lParam);
      return 0;
    case WM_IME_ENDCOMPOSITION:
      if (!model_.preedit().empty()) model_.setPreedit({}, 0);
      return 0;
    case WM_IME_REQUEST: {
      const int x = textOrigin().x + static_cast<int>(std::lround(model_.caretX()));
      const RECT caret{x, textTop(), x + 1, textTop() + metrics().tmHeight};
      return answerInputMethodRequest(window_, model_, caret, wParam, lParam);
    }
    default:
      return std::nullopt;
  }
}

void InputBox::fontChanged() {
  box::AdvanceCache::Measure measure = this->measure();
  measure.engine = textEngine();
  model_.setFont(std::move(measure));
  model_.setLineHeight(metrics().tmHeight);
  RECT client{};
  GetClientRect(window_, &client);
  clientResized(client);
}

void InputBox::clientResized(const RECT& client) {
  model_.setViewportWidth(client.right - model_.margins().left - model_.margins().right);
}

int InputBox::textTop() const {
  // The line stands in the middle of the box, whatever the font's height.
  RECT client{};
  GetClientRect(window_, &client);
  return std::max(0, static_cast<int>(client.bottom - metrics().tmHeight) / 2);
}

POINT InputBox::textOrigin() const {
  return {model_.margins().left, textTop()};
}

std::optional<box::Point> InputBox::caretPoint() const {
  return box::Point{model_.caretX(), 0};
}

void InputBox::caretPlaced() {
  if (!model_.preedit().empty()) placeInputMethodWindows();
}

void InputBox::draw(HDC dc, const RECT& client, bool focused) {
  const RECT area{textOrigin().x, 0, client.right - model_.margins().right, client.bottom};
  drawCells(dc, model_.visibleCells(), textOrigin(), area, focused, model_.preeditFormats());
}

void InputBox::focusLeaving() {
  if (model_.preedit().empty()) return;
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  // What is being composed is kept, as the input method would keep it on Enter: it is asked
  // to complete it. Only what it commits is inserted, once, and never the box's own copy of
  // the composition. One that answers at once has committed through WM_IME_COMPOSITION by
  // now; one over XIM answers later, after the focus has gone, and its WM_IME_COMPOSITION
  // is taken whenever it comes. Wine's completes the composition at once but sends its
  // messages where the focus went, leaving the result in the context: taken from there.
  ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  if (!model_.preedit().empty() &&
      ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0) == 0) {
    std::u16string result = compositionString(context, GCS_RESULTSTR);
    model_.commit(result);
    takenResult_ = std::move(result);
  }
  ImmReleaseContext(window_, context);
}

void InputBox::startComposition() {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  // The input method's own windows in the box's font, as what it composes is shown here.
  LOGFONTW font{};
  GetObjectW(this->font(), sizeof(font), &font);
  ImmSetCompositionFontW(context, &font);
  ImmReleaseContext(window_, context);
  placeInputMethodWindows();
}

void InputBox::onComposition(LPARAM changes) {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  if ((changes & GCS_RESULTSTR) != 0) {
    const std::u16string result = compositionString(context, GCS_RESULTSTR);
    // The result already taken from the context when the focus went is not typed again.
    if (takenResult_ != result) model_.commit(result);
    takenResult_.reset();
  }
  if ((changes & GCS_COMPSTR) != 0) {
    const std::u16string composed = compositionString(context, GCS_COMPSTR);
    const LONG cursor = (changes & GCS_CURSORPOS) != 0
                            ? ImmGetCompositionStringW(context, GCS_CURSORPOS, nullptr, 0)
                            : static_cast<LONG>(composed.size());
    std::vector<box::PreeditFormat> formats;
    if ((changes & GCS_COMPATTR) != 0) {
      const LONG bytes = ImmGetCompositionStringW(context, GCS_COMPATTR, nullptr, 0);
      std::vector<BYTE> attributes(static_cast<std::size_t>(std::max(0L, bytes)), 0);
      if (bytes > 0)
        ImmGetCompositionStringW(context, GCS_COMPATTR, attributes.data(),
                                 static_cast<DWORD>(bytes));
      // One byte for each unit of the composition; anything else is not trusted.
      if (attributes.size() == composed.size()) formats = preeditFormatsOf(attributes);
    }
    model_.setPreedit(composed, static_cast<std::size_t>(std::max(0L, cursor)), std::move(formats));
  } else if (changes == 0 && !model_.preedit().empty()) {
    model_.setPreedit({}, 0);  // the composition was given up
  }
  ImmReleaseContext(window_, context);
  placeInputMethodWindows();
}

void InputBox::placeInputMethodWindows() {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  const int x = textOrigin().x + static_cast<int>(std::lround(model_.caretX()));
  const int top = textTop();
  const int height = metrics().tmHeight;
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT;
  composition.ptCurrentPos = {x, top};
  ImmSetCompositionWindow(context, &composition);
  // The candidates below the line, never over it.
  CANDIDATEFORM candidates{};
  candidates.dwIndex = 0;
  candidates.dwStyle = CFS_EXCLUDE;
  candidates.ptCurrentPos = {x, top + height};
  candidates.rcArea = {x, top, x + 1, top + height};
  ImmSetCandidateWindow(context, &candidates);
  ImmReleaseContext(window_, context);
}

}  // namespace velorin::win32
