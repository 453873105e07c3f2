#include "query_cli/entry_lines.h"

#include <cstdint>
#include <cstring>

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

void EntryLines::writeEntriesOf(std::u16string_view units) {
  std::size_t entries = 0;
  // A console takes UTF-16; everything else the same entries as UTF-8 straight away.
  const std::size_t block =
      out_.console() ? Output::kCapacity / kMaxEntryLength : Output::kByteCapacity / kMaxEntryBytes;
  while (!units.empty()) {
    const std::u16string_view piece = units.substr(0, block);
    if (out_.console()) {
      out_.commit(writeEntries(piece, out_.reserve(piece.size() * kMaxEntryLength), entries));
    } else {
      out_.commitBytes(
          writeEntriesUtf8(piece, out_.reserveBytes(piece.size() * kMaxEntryBytes), entries));
    }
    units.remove_prefix(piece.size());
  }
  lineWritten_ = lineWritten_ || entries != 0;
}

bool EntryLines::take(std::u16string_view units) {
  while (!units.empty()) {
    const std::size_t lineEnd = lineEndIn(units);
    if (lineEnd == std::u16string_view::npos) {
      writeEntriesOf(units);
      lineOpen_ = true;
      break;
    }
    // The CR of a CR LF has no entry, like every one-byte character: nothing to strip.
    writeEntriesOf(units.substr(0, lineEnd));
    endLine();
    lineOpen_ = lineWritten_ = false;
    units.remove_prefix(lineEnd + 1);
  }
  return !out_.failed();
}

void EntryLines::endLine() {
  if (out_.console()) {
    out_.write(u"\n");
  } else {
    unsigned char* const at = out_.reserveBytes(1);
    *at = '\n';
    out_.commitBytes(at + 1);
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
