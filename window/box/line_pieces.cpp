#include "window/box/line_pieces.h"

#include <utility>

#include "unicode/utf16.h"

namespace velorin::box {

namespace {

// Enough for the runs of a few screens in each generation.
constexpr std::size_t kCachedRuns = 256;
// Enough for the runs a box shows at once.
constexpr std::size_t kFoundPieces = 32;

bool isIdeograph(char16_t unit) {
  return (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3400 && unit <= 0x4DBF) ||
         (unit >= 0xF900 && unit <= 0xFAFF);
}

bool isAsciiLetter(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// Hebrew and Arabic letters: strong right-to-left, and none joins across a space.
bool isRightToLeftLetter(char16_t unit) {
  return (unit >= 0x05D0 && unit <= 0x05EA) || (unit >= 0x0620 && unit <= 0x064A) ||
         (unit >= 0x0671 && unit <= 0x06D3);
}

// A unit that certainly joins nothing before it, so a piece may begin there.
bool beginsFresh(char16_t unit) {
  return (unit < 0x300 && unit != u'\n') || isIdeograph(unit) || isRightToLeftLetter(unit);
}

// An ideograph with nothing joined to it: drawn and measured alone. Only in a left-to-right
// line, where it is also a point that no reordering crosses.
bool isLone(std::u16string_view text, std::size_t i, Direction line) {
  return line != Direction::RightToLeft && isIdeograph(text[i]) &&
         (i + 1 == text.size() || beginsFresh(text[i + 1]));
}

// Where a run with no natural end is cut, so that an edit reshapes only the run it falls in:
// at the first unit of each block of the text's kBlock units that joins nothing before it,
// or, after a block with none, where the next block begins (never inside a surrogate pair).
// The cuts depend only on the units about them, so a piece is found from a little before it
// however long the run, and the next piece from its start.
class BlockCuts {
 public:
  static constexpr std::size_t kBlock = LinePieces::kLongestRun;
  // At most this far from one cut or natural start to the next.
  static constexpr std::size_t kLongestGap = 2 * kBlock + 1;

  // Ready to answer for `from + 1`, `from + 2`, ... in turn.
  BlockCuts(std::u16string_view text, std::size_t from)
      : text_(text), block_(from - from % kBlock) {
    previousFresh_ = block_ == 0 || anyFresh(block_ - kBlock, block_);
    currentFresh_ = anyFresh(block_, from + 1);
  }

  // Whether the run is cut before text[p]; p is the one after the last asked.
  bool at(std::size_t p) {
    if (p >= text_.size()) return true;
    if (p % kBlock == 0) {
      previousFresh_ = currentFresh_;
      currentFresh_ = false;
      block_ = p;
    }
    const bool fresh = beginsFresh(text_[p]);
    const bool first = fresh && !currentFresh_;
    currentFresh_ = currentFresh_ || fresh;
    if (first) return true;
    const std::size_t blockCut = block_ + (utf16::isLowSurrogate(text_[block_]) ? 1 : 0);
    return !previousFresh_ && p == blockCut;
  }

 private:
  bool anyFresh(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to && i < text_.size(); ++i)
      if (beginsFresh(text_[i])) return true;
    return false;
  }

  std::u16string_view text_;
  std::size_t block_;
  bool previousFresh_ = true;
  bool currentFresh_ = false;
};

}  // namespace

void LinePieces::reset(TextEngine engine) {
  engine_ = std::move(engine);
  for (Runs& runs : runs_) runs = {};
  found_.clear();
}

Direction LinePieces::lineDirection(std::u16string_view text) const {
  const Direction first = engine_.direction ? engine_.direction(text) : firstStrong(text);
  return first == Direction::RightToLeft ? first : Direction::LeftToRight;
}

Direction LinePieces::firstStrong(std::u16string_view text) {
  for (const char16_t unit : text) {
    if ((unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
        (unit >= 0xFE70 && unit <= 0xFEFF))
      return Direction::RightToLeft;
    if (isAsciiLetter(unit) || (unit >= 0xC0 && unit <= 0x052F && unit != 0xD7 && unit != 0xF7) ||
        (unit >= 0x3040 && unit <= 0xD7A3 && !(unit >= 0x3000 && unit <= 0x303F)))
      return Direction::LeftToRight;
  }
  return Direction::Neutral;
}

bool LinePieces::startsPiece(std::u16string_view text, std::size_t p, Direction line,
                             std::size_t cut) const {
  if (p == 0 || p >= text.size() || p == cut) return true;
  if (isLone(text, p - 1, line) || isLone(text, p, line)) return true;
  if (text[p - 1] != u' ' || p < 2 || !beginsFresh(text[p])) return false;
  return line == Direction::RightToLeft ? isRightToLeftLetter(text[p - 2])
                                        : isAsciiLetter(text[p - 2]);
}

std::size_t LinePieces::runEnd(std::u16string_view text, std::size_t start, Direction line,
                               std::size_t cut) const {
  BlockCuts cuts(text, start);
  std::size_t end = start + 1;
  while (!cuts.at(end) && !startsPiece(text, end, line, cut)) ++end;
  return end;
}

LinePieces::Piece LinePieces::from(std::u16string_view text, std::size_t start, Direction line,
                                   std::size_t cut, const AdvanceCache& advances) const {
  Piece piece{start, start, 0, nullptr};
  if (start >= text.size()) return piece;
  if (!shapes() || isLone(text, start, line)) {
    piece.width = advances.advance(text, piece.end);
    return piece;
  }
  if (const Piece* known = found(start, line, cut); known != nullptr && known->start == start)
    return *known;
  piece.end = runEnd(text, start, line, cut);
  piece.run = shaped(text.substr(start, piece.end - start), line);
  piece.width = piece.run != nullptr ? piece.run->width() : 0;
  if (found_.size() >= kFoundPieces) found_.clear();
  found_.push_back({piece, line, cut});
  return piece;
}

LinePieces::Piece LinePieces::holding(std::u16string_view text, std::size_t offset, Direction line,
                                      std::size_t cut, const AdvanceCache& advances) const {
  if (!shapes()) {
    const std::size_t start = advances.clusters().previous(text, offset + 1);
    return from(text, start, line, cut, advances);
  }
  if (const Piece* known = found(offset, line, cut)) return *known;
  // Pieces begin at most BlockCuts::kLongestGap apart: the last start at or before the offset
  // lies within that much of it, and only the run that holds the offset is shaped.
  std::size_t start = 0;
  std::size_t p = offset > BlockCuts::kLongestGap ? offset - BlockCuts::kLongestGap : 0;
  BlockCuts cuts(text, p);
  while (++p <= offset) {
    if (cuts.at(p) || startsPiece(text, p, line, cut)) start = p;
  }
  return from(text, start, line, cut, advances);
}

const LinePieces::Piece* LinePieces::found(std::size_t offset, Direction line,
                                           std::size_t cut) const {
  for (const Found& f : found_) {
    if (f.line == line && f.cut == cut && f.piece.start <= offset && offset < f.piece.end)
      return &f.piece;
  }
  return nullptr;
}

std::shared_ptr<const ShapedRun> LinePieces::shaped(std::u16string_view text,
                                                    Direction line) const {
  if (!shapes() || text.empty()) return nullptr;
  Runs& runs = runs_[line == Direction::RightToLeft ? 1 : 0];
  std::u16string key(text);
  if (const auto it = runs.newer.find(key); it != runs.newer.end()) return it->second;
  std::shared_ptr<const ShapedRun> run;
  if (const auto it = runs.older.find(key); it != runs.older.end()) {
    run = std::move(it->second);
    runs.older.erase(it);
  } else {
    run = engine_.shape(text, line);
  }
  if (runs.newer.size() >= kCachedRuns) runs.older = std::exchange(runs.newer, {});
  runs.newer.emplace(std::move(key), run);
  return run;
}

}  // namespace velorin::box
