#include "window/win32/clipboard.h"

#include <cstring>

namespace velorin::win32 {

bool copyToClipboard(HWND owner, std::u16string_view text) {
  // Another program may hold the clipboard for a moment: try a few times before giving up.
  bool open = false;
  for (int attempt = 0; attempt < 10 && !open; ++attempt) {
    open = OpenClipboard(owner) != FALSE;
    if (!open) Sleep(20);
  }
  if (!open) return false;
  bool done = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t))) {
    if (auto* units = static_cast<char16_t*>(GlobalLock(memory))) {
      std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
      units[text.size()] = u'\0';
      GlobalUnlock(memory);
      EmptyClipboard();
      done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!done) GlobalFree(memory);  // owned by the clipboard once it took it
  }
  CloseClipboard();
  return done;
}

}  // namespace velorin::win32
