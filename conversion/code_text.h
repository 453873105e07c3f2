#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// Upper-case hexadecimal of a character code, no leading zeros; a negative code is written
// as its 16-bit two's complement, so every two-byte code gives exactly four digits.
std::u16string codeText(std::int16_t code);

}  // namespace velorin
