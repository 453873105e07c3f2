#include "query_cli/entry_lines.h"

#include <algorithm>

#include "conversion/entry.h"
#include "results/result_line.h"

namespace velorin::cli {

namespace {
// Units converted per call, so that their entries always fit in the output's room.
constexpr std::size_t kBlock = Output::kCapacity / kMaxEntryLength;
}  // namespace

void EntryLines::writeEntriesOf(std::u16string_view units) {
  std::size_t entries = 0;
  while (!units.empty()) {
    const std::u16string_view block = units.substr(0, kBlock);
    char16_t* const at = out_.reserve(block.size() * kMaxEntryLength);
    out_.commit(writeEntries(block, at, entries));
    units.remove_prefix(block.size());
  }
  lineWritten_ = lineWritten_ || entries != 0;
}

bool EntryLines::take(std::u16string_view units) {
  while (!units.empty()) {
    const std::size_t lineEnd = units.find(u'\n');
    if (lineEnd == std::u16string_view::npos) {
      writeEntriesOf(units);
      lineOpen_ = true;
      break;
    }
    // The CR of a CR LF has no entry, like every one-byte character: nothing to strip.
    writeEntriesOf(units.substr(0, lineEnd));
    out_.write(u"\n");
    lineOpen_ = lineWritten_ = false;
    units.remove_prefix(lineEnd + 1);
  }
  return !out_.failed();
}

bool EntryLines::finish() {
  if (lineOpen_) out_.write(u"\n");
  lineOpen_ = lineWritten_ = false;
  return !out_.failed();
}

void EntryLines::stop() {
  if (lineWritten_) out_.write(u"\n");
  lineOpen_ = lineWritten_ = false;
}

}  // namespace velorin::cli
