#pragma once

// The few words the contract's rows are written in, shared by each group of rows.

#include <string_view>

#include "contract.h"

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

// Text2's lines: "中:5448 " 0-6, "国:2590 " 7-13, the break 14-15; "啊:1601 " 16-22, 23-24.
inline constexpr std::u16string_view kLog = u"中:5448 国:2590 \r\n啊:1601 \r\n";

}  // namespace velorin::contract::rows
