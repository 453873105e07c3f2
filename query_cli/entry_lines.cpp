#include "query_cli/entry_lines.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "conversion/cp936.h"
#include "conversion/entry.h"
#include "conversion/gb18030.h"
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

// How the entries are written for each kind of output, and the room each unit may take.
struct Utf16Entries {
  using Unit = char16_t;
  static constexpr std::size_t kRoom = kMaxEntryLength;
  static Unit* write(std::u16string_view units, Unit* out, std::size_t& entries) noexcept {
    return writeEntries(units, out, entries);
  }
};

struct Utf8Entries {
  using Unit = unsigned char;
  static constexpr std::size_t kRoom = kMaxEntryBytes;
  static Unit* write(std::u16string_view units, Unit* out, std::size_t& entries) noexcept {
    return writeEntriesUtf8(units, out, entries);
  }
};

// The same entries in GBK or GB18030: the character in the output's bytes, the digits as
// they are. Four bytes of character at the most, and the digits may write four past their end.
template <bool kGb18030>
struct GbEntries {
  using Unit = unsigned char;
  static constexpr std::size_t kRoom = 4 + 1 + 8 + 1 + 4;
  static Unit* write(std::u16string_view units, Unit* out, std::size_t& entries) noexcept {
    const auto& gb18030 = gb18030BytesByUnit();
    for (const char16_t unit : units) {
      const std::uint16_t pattern = kCp936Bytes[unit];
      if (pattern < 0x1000) continue;  // no entry, as writeEntryIn has it
      const std::uint16_t bytes = kGb18030 ? gb18030[unit] : pattern;
      if (bytes == 0) {
        out = writeGb18030FourBytes(unit, out);  // a character GB18030 moved
      } else {
        out[0] = static_cast<unsigned char>(bytes >> 8);
        out[1] = static_cast<unsigned char>(bytes);
        out += 2;
      }
      *out++ = ':';
      out = writeZonePositionIn(pattern, out);
      *out++ = ' ';
      ++entries;
    }
    return out;
  }
};

}  // namespace

template <class Entries>
void EntryLines::convert(std::u16string_view units) {
  using Unit = typename Entries::Unit;
  constexpr bool kWide = std::is_same_v<Unit, char16_t>;
  // Room for the longest entry of every unit; a line end takes less than that.
  constexpr std::size_t kRoom = Entries::kRoom;
  constexpr std::size_t kBlock = (kWide ? Output::kCapacity : Output::kByteCapacity) / kRoom;
  while (!units.empty()) {
    std::u16string_view block = units.substr(0, kBlock);
    units.remove_prefix(block.size());
    Unit* out = out_.reserveUnits<Unit>(block.size() * kRoom);
    for (;;) {
      const std::size_t lineEnd = lineEndIn(block);
      std::size_t entries = 0;
      out = Entries::write(block.substr(0, lineEnd), out, entries);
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
  // Bytes take the entries in their encoding straight away; a console takes UTF-16.
  if (!out_.takesBytes()) {
    convert<Utf16Entries>(units);
  } else if (out_.encoding() == Encoding::Utf8) {
    convert<Utf8Entries>(units);
  } else if (out_.encoding() == Encoding::Gbk) {
    convert<GbEntries<false>>(units);
  } else {
    convert<GbEntries<true>>(units);
  }
  return !out_.failed();
}

void EntryLines::endLine() {
  if (out_.takesBytes()) {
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
