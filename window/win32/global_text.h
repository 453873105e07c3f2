#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velorin::win32 {

// Text in a block of global memory, as the clipboard and drag and drop hand it over: UTF-16
// with a terminator, or bytes of the ANSI code page (936, GBK, on the systems the program is
// made for) with one. Null when memory ran out.
HGLOBAL globalOfText(std::u16string_view text);
HGLOBAL globalOfAnsiText(std::u16string_view text);

// The text of such a block, up to its terminator and never past its end: a program may have
// put no terminator. Nothing when the block cannot be read.
std::optional<std::u16string> textOfGlobal(HGLOBAL memory);
std::optional<std::u16string> textOfAnsiGlobal(HGLOBAL memory);

}  // namespace velorin::win32
