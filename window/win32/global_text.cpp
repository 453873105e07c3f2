/*
 * Copies text into new global memory blocks and back out, as UTF-16 or in the ANSI code page. Both
 * writers end in one helper that allocates, copies and terminates; both readers share a template
 * that locks the block, finds the length and has a callback build the string. A returned block is
 * unlocked and the caller's to free or hand on.
 */
#include "window/win32/global_text.h"

#include <climits>
#include <cstring>
#include <string>

namespace velorin::win32 {

namespace {

HGLOBAL globalOfBytes(const void* bytes, std::size_t size, std::size_t terminator) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size + terminator);
  if (memory == nullptr) return nullptr;
  auto* into = static_cast<char*>(GlobalLock(memory));
  if (into == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  if (size > 0) std::memcpy(into, bytes, size);
  // `terminator` counts bytes: two for UTF-16, one for ANSI. Empty text still gives a block,
  // holding just these zeros.
  std::memset(into + size, 0, terminator);
  GlobalUnlock(memory);
  return memory;
}

// The units of a block before its terminator, read through `take`.
template <typename Unit, typename Take>
std::optional<std::u16string> readGlobal(HGLOBAL memory, Take take) {
  const auto* units = static_cast<const Unit*>(GlobalLock(memory));
  if (units == nullptr) return std::nullopt;
  // The division drops an odd last byte: 5 bytes hold 2 UTF-16 units.
  const std::size_t most = GlobalSize(memory) / sizeof(Unit);
  std::size_t length = 0;
  while (length < most && units[length] != 0) ++length;
  // `take` must copy, as `units` is valid only until the unlock.
  std::optional<std::u16string> text = take(units, length);
  GlobalUnlock(memory);
  return text;
}

}  // namespace

HGLOBAL globalOfText(std::u16string_view text) {
  return globalOfBytes(text.data(), text.size() * sizeof(char16_t), sizeof(char16_t));
}

HGLOBAL globalOfAnsiText(std::u16string_view text) {
  // The conversion counts in int; this leaves room for two bytes per unit.
  if (text.size() > INT_MAX / 2) return nullptr;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int units = static_cast<int>(text.size());
  // An explicit length means no terminator is counted: in code page 936, "A中" gives 3, and the
  // block gets 4 bytes.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, units, bytes.data(), size, nullptr, nullptr);
  return globalOfBytes(bytes.data(), bytes.size(), 1);
}

std::optional<std::u16string> textOfGlobal(HGLOBAL memory) {
  return readGlobal<char16_t>(memory, [](const char16_t* units, std::size_t length) {
    return std::optional<std::u16string>(std::in_place, units, length);
  });
}

std::optional<std::u16string> textOfAnsiGlobal(HGLOBAL memory) {
  return readGlobal<char>(memory, [](const char* bytes, std::size_t length) {
    std::optional<std::u16string> text;
    if (length > INT_MAX) return text;
    const int size = static_cast<int>(length);
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    text.emplace(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, size, reinterpret_cast<wchar_t*>(text->data()), units);
    return text;
  });
}

}  // namespace velorin::win32
