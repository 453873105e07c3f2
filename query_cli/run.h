#pragma once

#include <span>
#include <string>

namespace velorin::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoFailure = 1;
inline constexpr int kExitBadInput = 2;

// The whole program after its arguments have become UTF-16: returns the exit status.
int run(std::span<const std::u16string> arguments);

}  // namespace velorin::cli
