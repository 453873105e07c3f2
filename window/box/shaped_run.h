#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace velorin::box {

// The direction of a line, or of the first character of a text that has one.
enum class Direction { Neutral, LeftToRight, RightToLeft };

// A stretch of a line laid out by the platform's text engine as one piece: its glyphs shaped
// (letters joined, kerned, marks placed, invisible characters hidden) and put in the order
// they are seen. Offsets are in units from the run's start and lie on the box's character
// boundaries; x is in pixels from the run's left edge. The box draws, places the caret,
// hit-tests and highlights by the same run, so that they always agree.
//
// The front end makes one for each run the model asks for and draws it by its own type; the
// model keeps them while their text stays the same.
class ShapedRun {
 public:
  // The part of the run one character covers on screen.
  struct Span {
    double x = 0;
    double width = 0;
  };

  virtual ~ShapedRun() = default;

  virtual double width() const = 0;
  // Where the caret stands at `offset`, as the platform's line edit puts it.
  virtual double caretX(std::size_t offset) const = 0;
  // The character boundary nearest to `x`.
  virtual std::size_t offsetAt(double x) const = 0;
  // Where the character [from, to) is drawn.
  virtual Span characterSpan(std::size_t from, std::size_t to) const = 0;
};

// What a box's model asks of the platform's text engine. `shape` lays out `text` in a line of
// `direction` (never Neutral); `direction` gives the direction of the first character of
// `text` that has one. Without `shape`, every character is placed by its advance, in
// storage order.
struct TextEngine {
  using Shape =
      std::function<std::shared_ptr<const ShapedRun>(std::u16string_view text, Direction line)>;
  using FirstDirection = std::function<Direction(std::u16string_view text)>;

  Shape shape;
  FirstDirection direction;
};

// An input method's look for a stretch of its preedit, as the platform hands it over.
struct PreeditFormat {
  enum class Underline { None, Solid, Dash, Dot, Wave, Thick };
  std::size_t start = 0;
  std::size_t length = 0;
  Underline underline = Underline::Solid;
  bool highlighted = false;  // the segment being converted: the selection's colours
};

}  // namespace velorin::box
