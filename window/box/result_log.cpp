#include "window/box/result_log.h"

#include <algorithm>
#include <utility>

namespace velorin::box {

ResultLog::ResultLog(Wrapper wrapper) : wrapper_(std::move(wrapper)) {
  setText(u"");
}

std::size_t ResultLog::contentLength(std::u16string_view line) {
  if (line.ends_with(u"\r\n")) return line.size() - 2;
  if (line.ends_with(u'\n')) return line.size() - 1;
  return line.size();
}

void ResultLog::setText(std::u16string_view text) {
  lines_.clear();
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
    Line& top = lines_.back();
    top.text.insert(0, text.substr(tailStart));
    top.rowStarts = wrapper_(std::u16string_view(top.text).substr(0, contentLength(top.text)));
    rebuildTopSums();
  }
  // The whole lines go on top, the last of them first.
  std::size_t end = tailStart;
  while (end > 0) {
    std::size_t begin = end - 1;  // end - 1 is the LF that closes this line
    const std::size_t previousLf =
        begin == 0 ? std::u16string_view::npos : text.rfind(u'\n', begin - 1);
    begin = previousLf == std::u16string_view::npos ? 0 : previousLf + 1;
    pushTop(text.substr(begin, end - begin));
    end = begin;
  }
}

void ResultLog::pushTop(std::u16string_view text) {
  Line line{std::u16string(text), {}};
  line.rowStarts = wrapper_(std::u16string_view(line.text).substr(0, contentLength(line.text)));
  unitsBelow_.push_back(unitsBelow_.back() + line.text.size());
  rowsBelow_.push_back(rowsBelow_.back() + line.rowStarts.size() + 1);
  lines_.push_back(std::move(line));
}

void ResultLog::rebuildTopSums() {
  const std::size_t top = lines_.size() - 1;
  unitsBelow_[top + 1] = unitsBelow_[top] + lines_[top].text.size();
  rowsBelow_[top + 1] = rowsBelow_[top] + lines_[top].rowStarts.size() + 1;
}

void ResultLog::rewrap(Wrapper wrapper) {
  wrapper_ = std::move(wrapper);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    line.rowStarts = wrapper_(std::u16string_view(line.text).substr(0, contentLength(line.text)));
    rowsBelow_[i + 1] = rowsBelow_[i] + line.rowStarts.size() + 1;
  }
}

std::u16string ResultLog::text() const {
  return text(0, size());
}

std::u16string ResultLog::text(std::size_t start, std::size_t length) const {
  std::u16string out;
  start = std::min(start, size());
  length = std::min(length, size() - start);
  out.reserve(length);
  std::size_t index = lines_.size() - 1;
  if (start < size()) index = lineIndexOf(start);
  std::size_t offset = start - lineStart(index);
  while (out.size() < length) {
    const std::u16string& line = lines_[index].text;
    const std::size_t take = std::min(line.size() - offset, length - out.size());
    out.append(line, offset, take);
    offset = 0;
    if (index == 0) break;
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

ResultLog::Row ResultLog::row(std::size_t rowIndex) const {
  rowIndex = std::min(rowIndex, rowCount() - 1);
  const std::size_t fromBottom = rowCount() - 1 - rowIndex;
  const auto it = std::upper_bound(rowsBelow_.begin(), rowsBelow_.end(), fromBottom);
  const std::size_t index = static_cast<std::size_t>(it - rowsBelow_.begin()) - 1;
  const Line& line = lines_[index];
  const std::size_t within = rowIndex - rowStart(index);
  const std::size_t content = contentLength(line.text);
  const std::size_t begin = within == 0 ? 0 : line.rowStarts[within - 1];
  const std::size_t end = within < line.rowStarts.size() ? line.rowStarts[within] : content;
  return Row{lineStart(index) + begin, std::u16string_view(line.text).substr(begin, end - begin),
             within == line.rowStarts.size()};
}

std::size_t ResultLog::rowOf(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  const Line& line = lines_[index];
  const std::size_t within =
      std::min(offset - std::min(offset, lineStart(index)), contentLength(line.text));
  const auto it = std::upper_bound(line.rowStarts.begin(), line.rowStarts.end(), within);
  return rowStart(index) + static_cast<std::size_t>(it - line.rowStarts.begin());
}

std::size_t ResultLog::lineContentEnd(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  return lineStart(index) + contentLength(lines_[index].text);
}

std::size_t ResultLog::nextLineStart(std::size_t offset) const {
  const std::size_t index = lineIndexOf(offset);
  return lineStart(index) + lines_[index].text.size();
}

}  // namespace velorin::box
