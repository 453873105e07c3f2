#include "conversion/code_forms.h"

#include <array>
#include <cstddef>

#include "conversion/cp936.h"
#include "conversion/entry.h"

namespace velorin {

namespace {

constexpr unsigned kLowestLead = 0x81;
constexpr unsigned kLowestTrail = 0x40;

std::array<char16_t, 65536> makeUnitsByCode() {
  std::array<char16_t, 65536> units{};
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const std::uint16_t pattern = kCp936Bytes[unit];
    if (pattern >= 0x1000) units[pattern] = static_cast<char16_t>(unit);
  }
  return units;
}

bool inGrid(unsigned byte) noexcept {
  return byte >= 0xA1 && byte <= 0xFE;
}

// The byte whose h2d text is exactly `half`, among the bytes a code's half can have.
std::optional<unsigned> byteOfHalfText(std::u16string_view half, unsigned lowest) noexcept {
  const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  int n = 0;
  if (half.size() >= 3 && half[0] == u'0' && half[1] == u'-') {
    for (const char16_t c : half.substr(2)) {
      if (!isDigit(c)) return std::nullopt;
      n = n * 10 + (c - u'0');
    }
    n = -n;
  } else if (half.size() == 2 && isDigit(half[0]) && isDigit(half[1])) {
    n = (half[0] - u'0') * 10 + (half[1] - u'0');
  } else {
    return std::nullopt;
  }
  const int byte = n + 160;
  if (byte < static_cast<int>(lowest) || byte > 0xFE) return std::nullopt;
  // Only the writing h2d gives counts: "0-05" or "0-0" name no byte.
  const detail::HalfText& text = detail::kHalfTexts[static_cast<std::size_t>(byte)];
  if (std::u16string_view(text.text, text.length) != half) return std::nullopt;
  return static_cast<unsigned>(byte);
}

}  // namespace

char16_t unitOfCp936(std::uint16_t pattern) noexcept {
  // Worked out once, on first use: 128 KB that only the way back needs.
  static const std::array<char16_t, 65536> kUnitsByCode = makeUnitsByCode();
  return kUnitsByCode[pattern];
}

std::optional<std::uint16_t> guobiaoOfCp936(std::uint16_t pattern) noexcept {
  if (!inGrid(pattern >> 8u) || !inGrid(pattern & 0xFFu)) return std::nullopt;
  return static_cast<std::uint16_t>(pattern - 0x8080u);
}

std::optional<std::uint16_t> cp936OfGuobiao(std::uint16_t guobiao) noexcept {
  const auto inRange = [](unsigned byte) { return byte >= 0x21 && byte <= 0x7E; };
  if (!inRange(guobiao >> 8u) || !inRange(guobiao & 0xFFu)) return std::nullopt;
  return static_cast<std::uint16_t>(guobiao + 0x8080u);
}

std::optional<std::uint16_t> cp936OfZonePosition(std::u16string_view text) noexcept {
  // A half is 2 to 4 units long: try each place the zone text could end.
  for (std::size_t zoneLength = 2; zoneLength <= 4 && zoneLength + 2 <= text.size(); ++zoneLength) {
    const auto lead = byteOfHalfText(text.substr(0, zoneLength), kLowestLead);
    if (!lead) continue;
    const auto trail = byteOfHalfText(text.substr(zoneLength), kLowestTrail);
    if (!trail) continue;
    return static_cast<std::uint16_t>(*lead << 8u | *trail);
  }
  return std::nullopt;
}

}  // namespace velorin
