#pragma once

#include <windows.h>

#include "window/box/input_box.h"

namespace velorin::win32 {

// WM_IME_REQUEST for the input box, as Windows' input methods ask it of an edit box: where
// the composition and the candidates go (IMR_COMPOSITIONWINDOW, IMR_CANDIDATEWINDOW), where
// each composed character stands (IMR_QUERYCHARPOSITION, for a candidate window that follows
// the caret along a long line), the selection with the text around it to convert again
// (IMR_RECONVERTSTRING, IMR_CONFIRMRECONVERTSTRING), and the text around the caret that an
// input method predicts from (IMR_DOCUMENTFEED). `caret` is the caret's rectangle in the
// box's client area; a confirmed reconversion selects what the input method chose, through
// the box's own EM_SETSEL. 0 for a request the box does not answer.
LRESULT answerInputMethodRequest(HWND window, const box::InputBox& box, RECT caret, WPARAM request,
                                 LPARAM data);

// At most this many units on each side of the selection go to the input method: it reads
// the words around the caret, never a whole long line.
inline constexpr std::size_t kInputMethodContext = 1024;

}  // namespace velorin::win32
