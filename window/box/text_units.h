#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velorin::box {

class InputBox;
class ResultsBox;

// What a screen reader moves through a box by. Line is a row as the box shows it (a wrapped
// row of the results box, the whole input line); Paragraph a line of the text up to and with
// its line break; Page the rows in view, and each as many rows above or below them.
enum class TextUnit { Character, Word, Line, Paragraph, Page, Document };

// A stretch of the text, [start, end) in UTF-16 units.
struct TextSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  bool empty() const { return start == end; }
  bool operator==(const TextSpan&) const = default;
};

// Where a stretch of text is on screen, one piece per row in view: x and width in pixels from
// the left of the text area, `row` counted from the first row in view.
struct RowPiece {
  std::size_t row;
  double x;
  double width;
  bool operator==(const RowPiece&) const = default;
};

// A box's text as screen readers and the accessible interfaces of both front ends read it:
// the units around an offset, the pieces of a range on screen and the offset under a point.
// Every answer comes from the box's model, with its own character and word steps.
class TextUnits {
 public:
  virtual ~TextUnits() = default;

  virtual std::size_t size() const = 0;
  virtual std::u16string text(TextSpan span) const = 0;
  // The unit that holds the character at `offset`: start <= offset < end. At the end of the
  // text, the unit that ends there without a line break (the last word, the last row) or,
  // where there is none (after a line break, in an empty box), the empty span at the end.
  virtual TextSpan around(TextUnit unit, std::size_t offset) const = 0;
  virtual std::vector<RowPiece> pieces(TextSpan span) const = 0;
  // The character boundary nearest to x on a row counted from the first in view; rows above
  // or below the text give its first or last.
  virtual std::size_t offsetAt(double x, long row) const = 0;
  virtual TextSpan inView() const = 0;
  // The row that shows `offset`, counted from the first in view (negative above it), and how
  // many rows the view holds: what scrolling a range into view needs.
  virtual long rowFromTop(std::size_t offset) const = 0;
  virtual std::size_t rowsInView() const = 0;
  virtual TextSpan selection() const = 0;
  // The selection's moving end, where the caret stands.
  virtual std::size_t caret() const = 0;
};

class InputBoxUnits final : public TextUnits {
 public:
  explicit InputBoxUnits(const InputBox& box) : box_(box) {}
  std::size_t size() const override;
  std::u16string text(TextSpan span) const override;
  TextSpan around(TextUnit unit, std::size_t offset) const override;
  std::vector<RowPiece> pieces(TextSpan span) const override;
  std::size_t offsetAt(double x, long row) const override;
  TextSpan inView() const override;
  long rowFromTop(std::size_t offset) const override;
  std::size_t rowsInView() const override;
  TextSpan selection() const override;
  std::size_t caret() const override;

 private:
  const InputBox& box_;
};

class ResultsBoxUnits final : public TextUnits {
 public:
  explicit ResultsBoxUnits(const ResultsBox& box) : box_(box) {}
  std::size_t size() const override;
  std::u16string text(TextSpan span) const override;
  TextSpan around(TextUnit unit, std::size_t offset) const override;
  std::vector<RowPiece> pieces(TextSpan span) const override;
  std::size_t offsetAt(double x, long row) const override;
  TextSpan inView() const override;
  long rowFromTop(std::size_t offset) const override;
  std::size_t rowsInView() const override;
  TextSpan selection() const override;
  std::size_t caret() const override;

 private:
  TextSpan rowSpan(std::size_t row) const;
  TextSpan lineSpan(std::size_t offset) const;
  double xInRow(std::size_t row, std::size_t offset) const;

  const ResultsBox& box_;
};

// The moves of a text range, as UI Automation defines them, over any box's units.

// The start of the unit after the one at `offset`, or the end of the text.
std::size_t nextUnitStart(const TextUnits& units, TextUnit unit, std::size_t offset);
// The start of the unit at `offset` when `offset` is inside it, else of the one before.
std::size_t previousUnitStart(const TextUnits& units, TextUnit unit, std::size_t offset);

// The unit that holds the start of `span`: a shorter span grows to it, a longer one shrinks.
TextSpan expandToUnit(const TextUnits& units, TextUnit unit, TextSpan span);

// Moves `span` by `count` units (back where negative) and returns how many it moved. An
// empty span stays empty and may come to rest at the end of the text; any other becomes the
// whole unit it lands on, which must be one with text.
int moveByUnits(const TextUnits& units, TextUnit unit, int count, TextSpan& span);

// Moves one end of `span` by `count` units; the other end follows where they would cross.
int moveEndByUnits(const TextUnits& units, bool end, TextUnit unit, int count, TextSpan& span);

// Where `span` is after `removed` units at `offset` gave way to `inserted`: ends after the
// change shift with it, ends inside it go to its start. A line put on top of the results
// shifts every range below it, as an edit box's ranges do.
TextSpan followEdit(TextSpan span, std::size_t offset, std::size_t removed, std::size_t inserted);

}  // namespace velorin::box
