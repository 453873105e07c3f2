#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velorin::win32 {

// Puts `text` on the clipboard as CF_UNICODETEXT, line breaks as they are. False when the
// clipboard stays taken by another program.
bool copyToClipboard(HWND owner, std::u16string_view text);

// The clipboard's CF_UNICODETEXT; nothing when it holds no text or stays taken.
std::optional<std::u16string> textFromClipboard(HWND owner);

}  // namespace velorin::win32
