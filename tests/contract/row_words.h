#pragma once

// The few words the contract's rows are written in, shared by each group of rows.

#include <string_view>

#include "contract.h"
#include "texts.h"

namespace velorin::contract::rows {

using box::Command;
using box::Key;
using box::Platform;
using Part = At::Part;

inline constexpr box::Modifiers kShift{.shift = true};
inline constexpr box::Modifiers kControl{.control = true};
inline constexpr box::Modifiers kControlShift{.shift = true, .control = true};

inline Press key(Key k, box::Modifiers modifiers = {}) {
  return {k, modifiers};
}

}  // namespace velorin::contract::rows
