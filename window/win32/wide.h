#pragma once

#include <string>
#include <string_view>

// The core speaks UTF-16 in char16_t, Windows in wchar_t: on Windows both are the same 16-bit
// units, so the text passes across unchanged. This is the one place that relies on it.
namespace velorin::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds UTF-16 units");

inline std::wstring toWide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

inline std::u16string fromWide(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace velorin::win32
