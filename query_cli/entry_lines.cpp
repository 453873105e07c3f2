#include "query_cli/entry_lines.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "conversion/entry.h"
#include "results/result_line.h"

namespace velorin::cli {

namespace {

// Where the first LF is, or npos: four units a word, since lines run to thousands of units.
std::size_t lineEndIn(std::u16string_view units) noexcept {
  const char16_t* const begin = units.data();
  const char16_t* const end = begin + units.size();
  const char16_t* p = begin;
  for (; end - p >= 4; p += 4) {
    std::uint64_t four;
    std::memcpy(&four, p, sizeof four);
    // A lane of `x` is zero where a unit is LF; the test may also fire above such a lane.
    const std::uint64_t x = four ^ 0x000A000A000A000Au;
    if (((x - 0x0001000100010001u) & ~x & 0x8000800080008000u) != 0) break;
  }
  for (; p != end; ++p) {
    if (*p == u'\n') return static_cast<std::size_t>(p - begin);
  }
  return std::u16string_view::npos;
}

}  // namespace

namespace {

char16_t* writeEntriesAs(std::u16string_view units, char16_t* out, std::size_t& entries) {
  return writeEntries(units, out, entries);
}
unsigned char* writeEntriesAs(std::u16string_view units, unsigned char* out, std::size_t& entries) {
  return writeEntriesUtf8(units, out, entries);
}

}  // namespace

template <class Unit>
void EntryLines::convert(std::u16string_view units) {
  constexpr bool kWide = std::is_same_v<Unit, char16_t>;
  // Room for the longest entry of every unit; a line end takes less than that.
  constexpr std::size_t kRoom = kWide ? kMaxEntryLength : kMaxEntryBytes;
  constexpr std::size_t kBlock = (kWide ? Output::kCapacity : Output::kByteCapacity) / kRoom;
  while (!units.empty()) {
    std::u16string_view block = units.substr(0, kBlock);
    units.remove_prefix(block.size());
    Unit* out = out_.reserveUnits<Unit>(block.size() * kRoom);
    for (;;) {
      const std::size_t lineEnd = lineEndIn(block);
      std::size_t entries = 0;
      out = writeEntriesAs(block.substr(0, lineEnd), out, entries);
      lineWritten_ = lineWritten_ || entries != 0;
      if (lineEnd == std::u16string_view::npos) {
        lineOpen_ = lineOpen_ || !block.empty();
        break;
      }
      // The CR of a CR LF has no entry, like every one-byte character: nothing to strip. Text
      // (UTF-16) ends its lines in LF, which the output spells as it must.
      if constexpr (kWide) {
        *out++ = u'\n';
      } else {
        for (const char16_t c : out_.lineEnd()) *out++ = static_cast<unsigned char>(c);
      }
      lineOpen_ = lineWritten_ = false;
      block.remove_prefix(lineEnd + 1);
    }
    out_.commitUnits(out);
  }
}

bool EntryLines::take(std::u16string_view units) {
  // UTF-8 output takes the entries as bytes straight away; a console, GBK and GB18030 as
  // UTF-16, which the output encodes.
  if (out_.takesUtf8()) {
    convert<unsigned char>(units);
  } else {
    convert<char16_t>(units);
  }
  return !out_.failed();
}

void EntryLines::endLine() {
  if (out_.takesUtf8()) {
    unsigned char* at = out_.reserveBytes(2);
    for (const char16_t c : out_.lineEnd()) *at++ = static_cast<unsigned char>(c);
    out_.commitBytes(at);
  } else {
    out_.write(u"\n");
  }
}

bool EntryLines::finish() {
  if (lineOpen_) endLine();
  lineOpen_ = lineWritten_ = false;
  return !out_.failed();
}

void EntryLines::stop() {
  if (lineWritten_) endLine();
  lineOpen_ = lineWritten_ = false;
}

}  // namespace velorin::cli
