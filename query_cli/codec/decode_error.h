#pragma once

#include <cstdint>

namespace velorin::cli {

// Where input stops being text in its encoding.
struct DecodeError {
  // From the start of the stream, of the first byte of the ill-formed sequence.
  std::uint64_t offset = 0;
  unsigned char byte = 0;  // that byte
};

}  // namespace velorin::cli
