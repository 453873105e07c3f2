#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "window/box/advance_cache.h"
#include "window/box/shaped_run.h"

namespace velorin::box {

// How a one-line box cuts its text into the pieces it lays out: a lone ideograph (nearly all
// of this program's text) is a piece of its own, placed by its advance with no engine between;
// everything else goes to the platform's text engine in runs, shaped and ordered there, and
// kept while their text stays the same. A run ends where nothing can join or reorder across:
// at an ideograph in a left-to-right line, after a space that follows a letter of the line's
// own direction, at `cut` (where a preedit stands), and in any case after some tens of units,
// so that an edit reshapes only the run it falls in and a key costs the same in a long word.
class LinePieces {
 public:
  struct Piece {
    std::size_t start = 0;
    std::size_t end = 0;
    double width = 0;
    std::shared_ptr<const ShapedRun> run;  // null: one character placed by its advance
  };

  static constexpr std::size_t kLongestRun = 64;

  void reset(TextEngine engine);
  bool shapes() const { return static_cast<bool>(engine_.shape); }
  // The direction of a line that holds `text`: its first character with one, or left to right.
  Direction lineDirection(std::u16string_view text) const;
  // The stand-in for an engine's answer: Hebrew, Arabic and their neighbours are right to
  // left; Latin, Greek, Cyrillic, kana, the ideographs and Hangul left to right.
  static Direction firstStrong(std::u16string_view text);

  // The piece that begins at `start`, which is the start of one.
  Piece from(std::u16string_view text, std::size_t start, Direction line, std::size_t cut,
             const AdvanceCache& advances) const;
  // The piece that holds text[offset] (offset < text.size()).
  Piece holding(std::u16string_view text, std::size_t offset, Direction line, std::size_t cut,
                const AdvanceCache& advances) const;
  // The text changed: the pieces found in it are forgotten (their shaped runs are kept).
  void textChanged() { found_.clear(); }
  // A text of its own (a preedit) as one run, or null without an engine.
  std::shared_ptr<const ShapedRun> shaped(std::u16string_view text, Direction line) const;

 private:
  bool startsPiece(std::u16string_view text, std::size_t p, Direction line, std::size_t cut) const;
  std::size_t runEnd(std::u16string_view text, std::size_t start, Direction line,
                     std::size_t cut) const;

  // A run piece found in the text as it is, for the same line and cut.
  struct Found {
    Piece piece;
    Direction line;
    std::size_t cut;
  };
  const Piece* found(std::size_t offset, Direction line, std::size_t cut) const;

  TextEngine engine_;
  // The model asks for the same few pieces on screen many times for each key.
  mutable std::vector<Found> found_;
  // The runs shaped lately, in two generations: a run asked for again moves to the newer,
  // and when the newer is full the older is dropped, so that what is on screen and what an
  // undo brings back stay while a session of pastes does not pile runs up.
  struct Runs {
    std::unordered_map<std::u16string, std::shared_ptr<const ShapedRun>> newer;
    std::unordered_map<std::u16string, std::shared_ptr<const ShapedRun>> older;
  };
  // By direction: the same letters shape differently in a right-to-left line.
  mutable Runs runs_[2];
};

}  // namespace velorin::box
