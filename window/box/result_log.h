#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::box {

// The text of the results box kept as a list of lines, each wrapped into rows once, when it
// arrives. The log only ever grows at the top, so the lines are stored bottom first: putting
// a line on top is an append, and the running sums that map offsets and rows to lines are
// counted from the bottom, where nothing changes. Offsets count UTF-16 units, CR LF as two.
class ResultLog {
 public:
  // Where the rows after the first begin, as offsets into a line's content (its text without
  // the line break), ascending. The view answers this with the widths of its font.
  using Wrapper = std::function<std::vector<std::uint32_t>(std::u16string_view content)>;

  struct Row {
    std::size_t start;         // offset of the row's first unit in the whole text
    std::u16string_view text;  // the row, without a line break
    bool endsLine;             // the line's break (if any) follows this row
  };

  explicit ResultLog(Wrapper wrapper);

  void setText(std::u16string_view text);
  // Costs in proportion to `text` (and, where `text` does not end in a line break, to the top
  // line it runs into), never to the rest of the log.
  void prepend(std::u16string_view text);
  // After a change of width or font: every line is wrapped again.
  void rewrap(Wrapper wrapper);

  std::size_t size() const { return unitsBelow_.back(); }
  std::size_t rowCount() const { return rowsBelow_.back(); }
  std::u16string text() const;
  std::u16string text(std::size_t start, std::size_t length) const;

  Row row(std::size_t rowIndex) const;
  // The row that shows the caret at `offset`; an offset inside a line break belongs to the
  // line's last row.
  std::size_t rowOf(std::size_t offset) const;
  // Where `offset`'s line begins, where it ends before its break, and the offset after the
  // break.
  std::size_t lineStartOf(std::size_t offset) const { return lineStart(lineIndexOf(offset)); }
  std::size_t lineContentEnd(std::size_t offset) const;
  std::size_t nextLineStart(std::size_t offset) const;

 private:
  void pushTop(std::u16string_view text);
  // Wraps the top line again after text ran into it.
  void rewrapTop();
  std::size_t lineCount() const { return unitsBelow_.size() - 1; }
  std::size_t lineIndexOf(std::size_t offset) const;  // storage index, 0 = bottom
  std::size_t lineStart(std::size_t index) const { return size() - unitsBelow_[index + 1]; }
  std::size_t rowStart(std::size_t index) const { return rowCount() - rowsBelow_[index + 1]; }
  // A line's text with its break, and where its rows after the first begin.
  std::u16string_view line(std::size_t index) const;
  std::span<const std::uint32_t> rowStarts(std::size_t index) const;
  static std::size_t contentLength(std::u16string_view line);

  Wrapper wrapper_;
  // The lines one after another, bottom first, in one buffer: a line costs its text and two
  // running sums, not a string and a vector of its own, which for a log of one-character
  // queries would cost more than the text.
  std::u16string units_;
  // The row starts of every line that has more than one row, bottom line first. Line i's
  // begin at rowsBelow_[i] - i: each line has one row more than it has row starts.
  std::vector<std::uint32_t> rowStarts_;
  std::vector<std::size_t> unitsBelow_;  // unitsBelow_[i]: units in lines 0 .. i-1
  std::vector<std::size_t> rowsBelow_;   // rowsBelow_[i]: rows of lines 0 .. i-1
};

}  // namespace velorin::box
