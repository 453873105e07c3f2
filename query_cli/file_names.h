#pragma once

#include <span>
#include <string>
#include <string_view>

#include "query_cli/encoding.h"

namespace velorin::cli {

// On Linux a file name is bytes, and need not be text in the locale's encoding: a name in GBK
// that a Windows zip left under a UTF-8 locale is still a file to read. Such a name goes
// through the program as UTF-16 all the same: each byte that does not decode becomes a lone
// low surrogate, U+DC00 + the byte, which no decoded text holds, and becomes that byte again
// on its way back to the system. Windows names are UTF-16 already and need none of this.

// `bytes` in `encoding`, what does not decode kept as above.
std::u16string decodeFileName(std::span<const unsigned char> bytes, Encoding encoding);
// The bytes the system knows the file by.
std::string systemFileName(std::u16string_view name, Encoding encoding);
// For a message: each byte that did not decode shown as \xD6.
std::u16string shownFileName(std::u16string_view name);

}  // namespace velorin::cli
