#pragma once

// UTF-16's surrogates, for every layer that walks text by its code units.
namespace velorin::utf16 {

inline constexpr char32_t kFirstSupplementary = 0x10000;

constexpr bool isHighSurrogate(char32_t unit) noexcept {
  return unit >= 0xD800 && unit < 0xDC00;
}
constexpr bool isLowSurrogate(char32_t unit) noexcept {
  return unit >= 0xDC00 && unit < 0xE000;
}
constexpr bool isSurrogate(char32_t unit) noexcept {
  return unit >= 0xD800 && unit < 0xE000;
}

// The code point of a high and a low surrogate.
constexpr char32_t combine(char32_t high, char32_t low) noexcept {
  return kFirstSupplementary + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// The two units of a code point from kFirstSupplementary on.
constexpr char16_t highOf(char32_t codePoint) noexcept {
  return static_cast<char16_t>(0xD800 + ((codePoint - kFirstSupplementary) >> 10));
}
constexpr char16_t lowOf(char32_t codePoint) noexcept {
  return static_cast<char16_t>(0xDC00 + ((codePoint - kFirstSupplementary) & 0x3FF));
}

}  // namespace velorin::utf16
