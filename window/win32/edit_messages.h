#pragma once

#include <windows.h>

#include <optional>

#include "window/box/edit_rules.h"
#include "window/box/editor.h"

namespace velorin::win32 {

// An edit box's messages, unpacked into the portable request that edit_rules.h answers and
// its reply packed the way the message's sender reads it: the buffers, the pointers, the
// points in the client area (the text area begins at `origin`), the style bits.
std::optional<LRESULT> answerEditMessage(box::Editor& editor, HWND window, POINT origin,
                                         UINT message, WPARAM wParam, LPARAM lParam);

// Which Windows message carries a portable one; 0 for none.
UINT windowsMessage(box::Message message);

// The scroll bar's request codes (SB_LINEUP, ...) in portable terms, and back.
box::ScrollRequest scrollRequest(WORD code);
WORD scrollCode(box::ScrollRequest request);

}  // namespace velorin::win32
