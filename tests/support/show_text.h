#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace velorin::testing {

// UTF-16 text as readable ASCII for failure messages: CR and LF as \r and \n, everything
// outside ASCII as \uXXXX. One text maps to one writing, so comparing writings compares texts.
inline std::string show(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c == u'\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out;
}

// Bytes as hexadecimal pairs ("D6 D0 "), for output in an encoding the terminal may not show.
inline std::string showBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
    out += buffer;
  }
  return out;
}

}  // namespace velorin::testing
