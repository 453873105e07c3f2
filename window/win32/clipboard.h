#pragma once

#include <windows.h>

#include <string_view>

namespace velorin::win32 {

// Puts `text` on the clipboard as CF_UNICODETEXT, line breaks as they are. False when the
// clipboard stays taken by another program.
bool copyToClipboard(HWND owner, std::u16string_view text);

}  // namespace velorin::win32
