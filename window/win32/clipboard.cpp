#include "window/win32/clipboard.h"

#include "window/win32/global_text.h"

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
  if (HGLOBAL memory = globalOfText(text)) {
    EmptyClipboard();
    done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!done) GlobalFree(memory);  // owned by the clipboard once it took it
  }
  CloseClipboard();
  return done;
}

std::optional<std::u16string> textFromClipboard(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) text = textOfGlobal(memory);
  CloseClipboard();
  return text;
}

}  // namespace velorin::win32
