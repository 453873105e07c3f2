#pragma once

#include <span>
#include <string>

#include "query_cli/encoding.h"

namespace velorin::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoFailure = 1;
inline constexpr int kExitBadInput = 2;

// The whole program after its arguments have become UTF-16: returns the exit status. The
// system spells file names in `nameEncoding` (Linux; Windows takes UTF-16).
int run(std::span<const std::u16string> arguments, Encoding nameEncoding);

}  // namespace velorin::cli
