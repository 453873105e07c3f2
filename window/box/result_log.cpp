/*
 * Keeps a text that grows at its start in a buffer that grows at its end, and maps offsets and
 * rows to lines by binary search. New text is cut at its line feeds, and each line is appended,
 * wrapped and added to two running sums. Lookups turn a position counted from the top into a
 * distance from the bottom and search those sums. The units sum has to be extended before the line
 * is wrapped, since finding a line depends on it.
 */
#include "window/box/result_log.h"

#include <algorithm>
#include <utility>

namespace velorin::box {

ResultLog::ResultLog(Wrapper wrapper) : wrapper_(std::move(wrapper)) {
  setText(u"");
}

// CR LF is tested first, or its CR would stay in the content: "ab\r\n" gives 2. A CR alone is
// content.
std::size_t ResultLog::contentLength(std::u16string_view line) {
  if (line.ends_with(u"\r\n")) return line.size() - 2;
  if (line.ends_with(u'\n')) return line.size() - 1;
  return line.size();
}

void ResultLog::setText(std::u16string_view text) {
  units_.clear();
  rowStarts_.clear();
  // The leading zero lets line i be the span between entries i and i + 1, the bottom line
  // included.
  unitsBelow_.assign(1, 0);
  rowsBelow_.assign(1, 0);
  pushTop(u"");  // the unbroken last line, empty until something runs into it
  prepend(text);
}

void ResultLog::prepend(std::u16string_view text) {
  if (text.empty()) return;
  // The new text's unbroken end runs into the old top line.
  std::size_t tailStart = text.rfind(u'\n');
  tailStart = tailStart == std::u16string_view::npos ? 0 : tailStart + 1;
  if (tailStart < text.size()) {
    const std::size_t top = lineCount() - 1;
    const std::u16string_view tail = text.substr(tailStart);
    // The top line is the last in the buffer, so only its own units shift. Prepending "x\nab" to a
    // top line "cd" makes it "abcd", and "x\n" then goes above it.
    units_.insert(unitsBelow_[top], tail.data(), tail.size());
    unitsBelow_[top + 1] += tail.size();
    rewrapTop();
  }
  // The whole lines go on top, the last of them first.
  std::size_t end = tailStart;
  while (end > 0) {
    std::size_t begin = end - 1;  // end - 1 is the LF that closes this line
    // At 0 there is nothing before to search, and `begin - 1` would wrap round and search the
    // whole text.
    const std::size_t previousLf =
        begin == 0 ? std::u16string_view::npos : text.rfind(u'\n', begin - 1);
    begin = previousLf == std::u16string_view::npos ? 0 : previousLf + 1;
    pushTop(text.substr(begin, end - begin));
    end = begin;
  }
}

void ResultLog::pushTop(std::u16string_view text) {
  units_.append(text);
  unitsBelow_.push_back(unitsBelow_.back() + text.size());
  const std::u16string_view added = line(lineCount() - 1);
  const std::vector<std::uint32_t> starts = wrapper_(added.substr(0, contentLength(added)));
  rowStarts_.insert(rowStarts_.end(), starts.begin(), starts.end());
  rowsBelow_.push_back(rowsBelow_.back() + starts.size() + 1);
}

void ResultLog::rewrapTop() {
  const std::size_t top = lineCount() - 1;
  // Cuts off the top line's old row starts and keeps those of the lines below.
  rowStarts_.resize(rowsBelow_[top] - top);
  const std::u16string_view content = line(top).substr(0, contentLength(line(top)));
  const std::vector<std::uint32_t> starts = wrapper_(content);
  rowStarts_.insert(rowStarts_.end(), starts.begin(), starts.end());
  rowsBelow_[top + 1] = rowsBelow_[top] + starts.size() + 1;
}

void ResultLog::rewrap(Wrapper wrapper) {
  wrapper_ = std::move(wrapper);
  rowStarts_.clear();
  for (std::size_t i = 0; i < lineCount(); ++i) {
    const std::u16string_view content = line(i).substr(0, contentLength(line(i)));
    const std::vector<std::uint32_t> starts = wrapper_(content);
    rowStarts_.insert(rowStarts_.end(), starts.begin(), starts.end());
    // Going bottom up matters: each sum builds on the one just rewritten.
    rowsBelow_[i + 1] = rowsBelow_[i] + starts.size() + 1;
  }
}

std::u16string_view ResultLog::line(std::size_t index) const {
  return std::u16string_view(units_).substr(unitsBelow_[index],
                                            unitsBelow_[index + 1] - unitsBelow_[index]);
}

std::span<const std::uint32_t> ResultLog::rowStarts(std::size_t index) const {
  const std::size_t first = rowsBelow_[index] - index;
  const std::size_t end = rowsBelow_[index + 1] - (index + 1);
  return std::span<const std::uint32_t>(rowStarts_).subspan(first, end - first);
}

std::u16string ResultLog::text() const {
  return text(0, size());
}

std::u16string ResultLog::text(std::size_t start, std::size_t length) const {
  std::u16string out;
  start = std::min(start, size());
  length = std::min(length, size() - start);
  out.reserve(length);
  std::size_t index = lineCount() - 1;
  if (start < size()) index = lineIndexOf(start);
  std::size_t offset = start - lineStart(index);
  while (out.size() < length) {
    const std::u16string_view piece = line(index);
    const std::size_t take = std::min(piece.size() - offset, length - out.size());
    out.append(piece.substr(offset, take));
    offset = 0;
    if (index == 0) break;
    // Reading order runs down the text, which is towards lower storage indexes.
    --index;
  }
  return out;
}

std::size_t ResultLog::lineIndexOf(std::size_t offset) const {
  if (offset >= size()) return 0;
  // Line i holds the offsets whose distance from the end lies in (unitsBelow_[i],
  // unitsBelow_[i+1]].
  const std::size_t fromEnd = size() - offset;
  const auto it = std::lower_bound(unitsBelow_.begin(), unitsBelow_.end(), fromEnd);
  return static_cast<std::size_t>(it - unitsBelow_.begin()) - 1;
}

// An index past the last row gives the last row. The row's text is a view into units_, so it must
// not be kept across a change of the text.
ResultLog::Row ResultLog::row(std::size_t rowIndex) const {
  rowIndex = std::min(rowIndex, rowCount() - 1);
  const std::size_t fromBottom = rowCount() - 1 - rowIndex;
  const auto it = std::upper_bound(rowsBelow_.begin(), rowsBelow_.end(), fromBottom);
  const std::size_t index = static_cast<std::size_t>(it - rowsBelow_.begin()) - 1;
  const std::u16string_view text = line(index);
  const std::span<const std::uint32_t> starts = rowStarts(index);
  const std::size_t within = rowIndex - rowStart(index);
  const std::size_t begin = within == 0 ? 0 : starts[within - 1];
  const std::size_t end = within < starts.size() ? starts[within] : contentLength(text);
  return Row{lineStart(index) + begin, text.substr(begin, end - begin), within == starts.size()};
}

std::size_t ResultLog::rowOf(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  const std::span<const std::uint32_t> starts = rowStarts(index);
  const std::size_t within =
      std::min(offset - std::min(offset, lineStart(index)), contentLength(line(index)));
  // An offset where a row begins belongs to that row, not to the end of the one before: with
  // starts 4 and 9, offset 4 is in the second row and 3 in the first.
  const auto it = std::upper_bound(starts.begin(), starts.end(), within);
  return rowStart(index) + static_cast<std::size_t>(it - starts.begin());
}

std::size_t ResultLog::lineContentEnd(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  return lineStart(index) + contentLength(line(index));
}

// The bottom line has no break, so there this gives size().
std::size_t ResultLog::nextLineStart(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  return lineStart(index) + line(index).size();
}

}  // namespace velorin::box
