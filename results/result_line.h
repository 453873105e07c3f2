#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

struct ResultLine {
  // The entries of the characters in input order, then CR LF; empty when none had an entry.
  std::u16string text;
  // How many characters received an entry.
  std::size_t entries = 0;
};

// Builds the result line of an already trimmed input in one pass over reserved space.
ResultLine makeResultLine(std::u16string_view trimmedInput);

// The entries of `units` one after another at `out`, which must have room for
// units.size() * kMaxEntryLength units; adds their number to `entries` and returns the end.
// The result line is this over the trimmed input, then CR LF. Each entry comes from one code
// unit alone, so a text written piece by piece, cut anywhere, gives the same entries.
char16_t* writeEntries(std::u16string_view units, char16_t* out, std::size_t& entries) noexcept;
// The same entries in UTF-8, for output that leaves as bytes: room for
// units.size() * kMaxEntryBytes.
unsigned char* writeEntriesUtf8(std::u16string_view units, unsigned char* out,
                                std::size_t& entries) noexcept;

}  // namespace velorin
