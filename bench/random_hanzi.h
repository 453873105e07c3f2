/*
 * Draws text uniformly from a hanzi table that is built once, on first use, by scanning all 65,536
 * code units.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/cp936.h"

namespace velorin::bench {

// The hanzi of GB2312: lead bytes B0 to F7, trail bytes A1 to FE.
inline const std::vector<char16_t>& gb2312Hanzi() {
  static const std::vector<char16_t> hanzi = [] {
    std::vector<char16_t> found;
    for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
      const unsigned lead = kCp936Bytes[unit] >> 8;
      const unsigned trail = kCp936Bytes[unit] & 0xFFu;
      // Units the code page lacks hold '?', whose lead is 0, so they drop out here.
      if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE) {
        found.push_back(static_cast<char16_t>(unit));
      }
    }
    return found;
  }();
  return hanzi;
}

// Advances the caller's generator, so equal seeds and equal calls give equal text.
inline std::u16string randomHanzi(std::size_t count, std::mt19937& random) {
  const std::vector<char16_t>& hanzi = gb2312Hanzi();
  std::uniform_int_distribution<std::size_t> pick(0, hanzi.size() - 1);
  std::u16string text(count, u' ');
  for (char16_t& unit : text) unit = hanzi[pick(random)];
  return text;
}

}  // namespace velorin::bench
