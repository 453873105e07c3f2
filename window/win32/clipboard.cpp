#include "window/win32/clipboard.h"

#include <cstring>

namespace velorin::win32 {

namespace {

// Another program may hold the clipboard for a moment: try a few times before giving up.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

}  // namespace

bool copyToClipboard(HWND owner, std::u16string_view text) {
  if (!openClipboard(owner)) return false;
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

std::optional<std::u16string> textFromClipboard(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(memory))) {
      // Up to the terminator, never past the block: a program may have put no terminator.
      const std::size_t most = GlobalSize(memory) / sizeof(char16_t);
      std::size_t length = 0;
      while (length < most && units[length] != u'\0') ++length;
      text.emplace(units, length);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace velorin::win32
