#pragma once

// Texts that rows of the contract share.
#include <string_view>

namespace velorin::contract {

// Text2's lines: "中:5448 " 0-6, "国:2590 " 7-13, the break 14-15; "啊:1601 " 16-22, 23-24.
inline constexpr std::u16string_view kLog = u"中:5448 国:2590 \r\n啊:1601 \r\n";
// Twenty lines of one row each, nine units a line.
inline constexpr std::u16string_view kTwenty =
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n"
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n"
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n";

}  // namespace velorin::contract
