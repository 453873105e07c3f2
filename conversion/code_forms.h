#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velorin {

// The other writings of a two-byte code of code page 936 (lead * 256 + trail, the 机内码) and
// the ways back from each of them to the character.

// The character whose two-byte code is `pattern`; 0 when none has it (U+0000 is one byte).
char16_t unitOfCp936(std::uint16_t pattern) noexcept;

// 国标码: zone and position each + 0x20, i.e. each byte - 0x80. It exists only where both
// zone and position lie in 1..94 (both bytes A1..FE), the rows and cells of GB2312's grid.
std::optional<std::uint16_t> guobiaoOfCp936(std::uint16_t pattern) noexcept;
// The way back: both bytes 21..7E, else nothing.
std::optional<std::uint16_t> cp936OfGuobiao(std::uint16_t guobiao) noexcept;

// The two-byte code whose zone text and position text, as the entries write them with h2d,
// are `text` one after the other: "5448", "1600", "0-310-96". Nothing when no lead and trail
// byte of the code page spell it. The split is never in doubt: a half is two digits, or "0-"
// and one or two digits, and no half starts with "-".
std::optional<std::uint16_t> cp936OfZonePosition(std::u16string_view text) noexcept;

}  // namespace velorin
