/*
 * Keeps the text of a one-line box together with its selection, undo history, input method preedit
 * and horizontal scroll. Text changes other than setText pass through apply; user edits reach it
 * from edit, which limits the text, records an undo step and places the caret, while undo and redo
 * call it directly. Each change then redoes the line direction and calls ensureCaretVisible, which
 * settles the view: first_ is the offset where the shown text starts, skip_ the width of that
 * piece scrolled out. Drawing, caret placement and hit testing all read the view through walk, in
 * reading order, and mirror it for a right-to-left line.
 */
#include "window/box/input_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "unicode/utf16.h"
#include "window/box/text_steps.h"

namespace velorin::box {

namespace {

// Room kept right of the caret so that it shows at the right edge.
constexpr double kCaretWidth = 1;

}  // namespace

InputBox::InputBox() = default;

void InputBox::setFont(AdvanceCache::Measure measure) {
  // The engine is handed over before measure is moved from; in the other order pieces_ would get
  // what the move left behind.
  pieces_.reset(measure.engine);
  advances_.reset(std::move(measure));
  updateDirection();
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::setViewportWidth(double width) {
  width_ = std::max(1.0, width);
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::setText(std::u16string_view text) {
  // The new text is copied before the old one is swapped out, and the old one is kept so that the
  // host can be told what was removed. The length limit is not applied here, unlike in edit.
  const std::u16string old = std::exchange(text_, std::u16string(text));
  forgetHistory();
  modified_ = false;
  preedit_.clear();
  preeditFormats_.clear();
  first_ = 0;
  skip_ = 0;
  // The direction comes before ensureCaretVisible, because the room at the edge and the shaping of
  // pieces both depend on line_.
  updateDirection();
  anchor_ = caret_ = text_.size();
  ensureCaretVisible();
  if (host_ != nullptr) {
    host_->textChanged(0, old, text_);
    host_->selectionChanged();
  }
}

void InputBox::setTextByProgram(std::u16string_view text) {
  // setText leaves the caret at the end, and so may scroll there; the move then brings the caret
  // and the view back to the beginning.
  setText(text);
  moveTo(0, 0);
}

void InputBox::replaceSelectionByProgram(std::u16string_view text, bool undoable) {
  if (readOnly_) return;
  edit(selectionStart(), selectionLength(), text, Step::Kind::Other);
  // What came before a change that cannot be undone cannot be undone past it either.
  if (!undoable) forgetHistory();
}

// Joins characters that arrive as two UTF-16 units: D83D is held back without touching the text,
// and DE00 after it inserts both as one U+1F600. A low half with none waiting is dropped, and so
// is a waiting high half when some other unit follows it.
void InputBox::typeUnit(char16_t unit) {
  if (utf16::isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return;
  }
  const char16_t high = std::exchange(highSurrogate_, u'\0');
  if (utf16::isLowSurrogate(unit)) {
    if (high == u'\0') return;
    const char16_t pair[] = {high, unit};
    insert(std::u16string_view(pair, 2));
    return;
  }
  insert(std::u16string_view(&unit, 1));
}

// The answer is true whether or not the state changed; the host hears of it only on a real change.
bool InputBox::setReadOnly(bool readOnly) {
  if (readOnly != readOnly_) {
    readOnly_ = readOnly;
    if (host_ != nullptr) {
      host_->viewChanged();
      host_->notice(Host::Notice::ReadOnlyChanged);
    }
  }
  return true;
}

std::optional<Point> InputBox::pointOf(std::size_t offset) const {
  const std::optional<double> x = xOf(offset);
  if (!x) return std::nullopt;
  return Point{*x, 0};
}

std::u16string InputBox::text(std::size_t start, std::size_t length) const {
  // substr throws for a start beyond the end, so the start is clamped; substr itself cuts a length
  // that is too long.
  start = std::min(start, text_.size());
  return text_.substr(start, length);
}

void InputBox::setSelection(std::size_t start, std::size_t length) {
  start = std::min(start, text_.size());
  // Clamped by subtraction, so that a huge length meaning "to the end" cannot overflow when added
  // to start.
  length = std::min(length, text_.size() - start);
  moveTo(start, start + length);
}

void InputBox::select(std::size_t anchor, std::size_t caret) {
  moveTo(std::min(anchor, text_.size()), std::min(caret, text_.size()));
}

void InputBox::selectAll() {
  moveTo(0, text_.size());
}

void InputBox::move(Move move, bool extend) {
  // Logical steps, as the platform's line edit takes them: in a right-to-left line the
  // arrow that points back towards its beginning goes back.
  if (line_ == Direction::RightToLeft) {
    if (move == Move::Left || move == Move::Right)
      move = move == Move::Left ? Move::Right : Move::Left;
    else if (move == Move::WordLeft || move == Move::WordRight)
      move = move == Move::WordLeft ? Move::WordRight : Move::WordLeft;
  }
  // With a selection and no extending, Left and Right go to its edge instead of stepping: from 3
  // to 7, Left gives 3 and Right gives 7. The swap above has already turned the arrows for a
  // right-to-left line. Word moves do not collapse this way; they start from the caret.
  const bool collapse = !extend && selectionLength() > 0;
  std::size_t target = caret_;
  switch (move) {
    case Move::Left:
      target = collapse ? selectionStart() : previousCharacter(text_, caret_, advances_.clusters());
      break;
    case Move::Right:
      target = collapse ? selectionEnd() : nextCharacter(text_, caret_, advances_.clusters());
      break;
    case Move::WordLeft:
      target = previousWordStart(text_, caret_, advances_.clusters(), wordRuleOf(platform()));
      break;
    case Move::WordRight:
      target = nextWordStart(text_, caret_, advances_.clusters(), wordRuleOf(platform()));
      break;
    case Move::Home:
    case Move::Top:
      target = 0;
      break;
    case Move::End:
    case Move::Bottom:
      target = text_.size();
      break;
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown:
      // There are no other rows to go to, so the caret, the selection and a run of typing stay as
      // they are.
      return;
  }
  moveTo(extend ? anchor_ : target, target);
}

void InputBox::insert(std::u16string_view text) {
  if (readOnly_) return;
  edit(selectionStart(), selectionLength(), text, Step::Kind::Typing);
}

// Unlike insert, this is a step of its own in the history: Kind::Other joins neither the typing
// before it nor the typing after it.
void InputBox::insertStep(std::u16string_view text) {
  if (readOnly_) return;
  if (!text.empty() || selectionLength() > 0)
    edit(selectionStart(), selectionLength(), text, Step::Kind::Other);
}

void InputBox::erase(Erase what) {
  if (readOnly_) return;
  if (selectionLength() > 0) {
    removeSelection();
    return;
  }
  std::size_t from = caret_;
  std::size_t to = caret_;
  Step::Kind kind = Step::Kind::Other;
  // An erased word comes back selected, as if it had been selected and then deleted.
  std::optional<Selection> before;
  const WordRule rule = wordRuleOf(platform());
  switch (what) {
    case Erase::CharacterBefore:
      from = previousCharacter(text_, caret_, advances_.clusters());
      kind = Step::Kind::EraseBefore;
      break;
    case Erase::CharacterAfter:
      to = nextCharacter(text_, caret_, advances_.clusters());
      kind = Step::Kind::EraseAfter;
      break;
    case Erase::WordBefore:
      from = previousWordStart(text_, caret_, advances_.clusters(), rule);
      // The anchor goes to the old caret and the caret to the word's start: in "one two" with the
      // caret at 7, undo brings "two" back selected with anchor 7 and caret 4.
      before = Selection{to, from};
      break;
    case Erase::WordAfter:
      to = nextWordStart(text_, caret_, advances_.clusters(), rule);
      before = Selection{from, to};
      break;
    case Erase::ToEnd:
    case Erase::Line:
      to = text_.size();
      if (what == Erase::Line) from = 0;
      break;
  }
  // An erase at the very beginning or end finds nothing to take, and leaves the history and the
  // caret alone.
  if (to > from) edit(from, to - from, {}, kind, before);
}

void InputBox::removeSelection() {
  if (!readOnly_ && selectionLength() > 0)
    edit(selectionStart(), selectionLength(), {}, Step::Kind::Other);
}

void InputBox::replace(std::size_t start, std::size_t length, std::u16string_view text) {
  if (readOnly_) return;
  start = std::min(start, text_.size());
  length = std::min(length, text_.size() - start);
  edit(start, length, text, Step::Kind::Other);
}

// Swaps the removed text back in for the inserted one and restores the selection from before the
// edit. It goes through apply, not edit, so it neither records a step nor meets the length limit.
// Steps below done_ can be undone, those from done_ on redone.
void InputBox::undo() {
  if (!canUndo()) return;
  const Step& step = history_[--done_];
  apply(step.offset, step.inserted.size(), step.removed);
  merging_ = false;
  moveTo(step.anchorBefore, step.caretBefore);
}

void InputBox::redo() {
  if (!canRedo()) return;
  const Step& step = history_[done_++];
  apply(step.offset, step.removed.size(), step.inserted);
  // Where the edit itself left the caret: after the whole character it made.
  const std::size_t after = characterEnd(step.offset + step.inserted.size());
  merging_ = false;
  moveTo(after, after);
}

// The preedit is held apart from text_ and drawn at the caret; it enters the text and the history
// only through commit. A selection is removed as soon as a preedit appears, as a Composition step
// that is left open for the commit to join.
void InputBox::setPreedit(std::u16string_view preedit, std::size_t cursor,
                          std::vector<PreeditFormat> formats) {
  // The commit joins this step, and one undo brings the selection back.
  if (!preedit.empty() && selectionLength() > 0)
    edit(selectionStart(), selectionLength(), {}, Step::Kind::Composition);
  preedit_.assign(preedit);
  preeditCursor_ = std::min(cursor, preedit_.size());
  if (formats.empty() && !preedit_.empty())
    formats.push_back({0, preedit_.size(), PreeditFormat::Underline::Solid, false});
  preeditFormats_.clear();
  for (PreeditFormat& format : formats) {
    // Formats are cut to the preedit and empty ones dropped: with 4 units, start 3 and length 5
    // becomes start 3 and length 1, while start 6 becomes an empty stretch at 4.
    format.start = std::min(format.start, preedit_.size());
    format.length = std::min(format.length, preedit_.size() - format.start);
    if (format.length > 0) preeditFormats_.push_back(format);
  }
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::commit(std::u16string_view text, long replaceFrom, std::size_t replaceLength) {
  // Cleared before the edit, so that the text is measured without the preedit and is no longer cut
  // into two runs at the caret.
  preedit_.clear();
  preeditFormats_.clear();
  preeditCursor_ = 0;
  if (readOnly_) text = {}, replaceLength = 0;
  std::size_t start = selectionStart();
  std::size_t length = selectionLength();
  if (replaceLength > 0) {
    // Only what lies in the text of the stretch named gives way: a clamp never widens it.
    const long long size = static_cast<long long>(text_.size());
    // replaceFrom counts from the caret and may be negative. With 10 units of text and the caret
    // at 1, -3 and a length of 4 name the stretch from -2 to 2; units 0 and 1 go, not four units
    // from 0. The length is compared with the room left before it is added, so a huge one cannot
    // overflow.
    const long long from = static_cast<long long>(caret_) + replaceFrom;
    const long long first = std::clamp(from, 0LL, size);
    long long last = first;
    if (from < size) {
      const auto room = static_cast<unsigned long long>(size - from);
      last = replaceLength >= room ? size : from + static_cast<long long>(replaceLength);
      last = std::clamp(last, first, size);
    }
    start = static_cast<std::size_t>(first);
    length = static_cast<std::size_t>(last - first);
  }
  if (!text.empty() || length > 0) {
    edit(start, length, text, Step::Kind::Composition);
  } else {
    ensureCaretVisible();
    if (host_ != nullptr) host_->viewChanged();
  }
}

void InputBox::edit(std::size_t start, std::size_t length, std::u16string_view text,
                    Step::Kind kind, std::optional<Selection> before) {
  if (!text.empty()) {
    // The limit is told how much is about to be removed, since that makes room for new text.
    text = withinLimit(text, length);
    // Nothing of it fits: the box stays as it was, as an edit box does.
    if (text.empty()) return;
  }
  if (length == 0 && text.empty()) {
    // Nothing changes, and nothing is there to undo.
    const std::size_t after = characterEnd(start);
    moveTo(after, after);
    return;
  }
  const Selection was = before.value_or(Selection{anchor_, caret_});
  // The removed text has to be copied before apply takes it out of text_.
  Step step{kind, start, text_.substr(start, length), std::u16string(text), was.anchor, was.caret};
  apply(start, length, text);
  // Recorded before moveTo, which clears merging_: record needs the value left by the previous
  // edit to know whether this step may join that one.
  record(std::move(step));
  // A letter typed before a combining mark makes one character with it: the caret goes after
  // the whole of it.
  const std::size_t after = characterEnd(start + text.size());
  moveTo(after, after);
  // After moveTo, which ends any run of typing: the next key may join this step.
  merging_ = kind != Step::Kind::Other;
}

// The single place where text_ is changed piecemeal, for new edits as for undo and redo. It moves
// the offsets and the view and tells the host, but leaves the history and the final caret to its
// callers.
void InputBox::apply(std::size_t start, std::size_t length, std::u16string_view text) {
  const std::u16string removed = text_.substr(start, length);
  text_.replace(start, length, text);
  modified_ = true;
  // Offsets behind the edit shift with it; the view keeps its place unless the edit began
  // before it.
  const auto shift = [&](std::size_t offset) {
    // Replacing 2 units at 3 with 1 unit leaves offset 3 alone, takes 4, which was inside, to 4
    // after the new unit, and takes 8 to 7.
    if (offset <= start) return offset;
    if (offset >= start + length) return offset - length + text.size();
    return start + text.size();
  };
  anchor_ = shift(anchor_);
  caret_ = shift(caret_);
  if (start < first_) {
    first_ = start;
    skip_ = 0;
  }
  updateDirection();
  ensureCaretVisible();
  if (host_ != nullptr) host_->textChanged(start, removed, text);
}

// Adds a step or joins it to the last one, so that a run of keys is undone at once. A new edit
// first drops the steps that could still be redone. Joining asks for the same kind and touching
// places: Backspace at 4 after one at 5 puts its character in front of the removed text, while
// Delete keeps its offset and appends.
void InputBox::record(Step step) {
  while (history_.size() > done_) {
    historyUnits_ -= history_.back().removed.size() + history_.back().inserted.size();
    history_.pop_back();
  }
  const std::size_t units = step.removed.size() + step.inserted.size();
  Step* last = history_.empty() ? nullptr : &history_.back();
  const bool joins =
      merging_ && last != nullptr && last->kind == step.kind && step.kind != Step::Kind::Other;
  const bool typed = step.kind == Step::Kind::Typing || step.kind == Step::Kind::Composition;
  if (joins && typed && step.removed.empty() &&
      last->offset + last->inserted.size() == step.offset) {
    last->inserted += step.inserted;
  } else if (joins && step.kind == Step::Kind::Composition && last->inserted.empty() &&
             last->offset == step.offset) {
    // The commit of a composition whose start removed the selection.
    last->removed += step.removed;
    last->inserted = std::move(step.inserted);
  } else if (joins && step.kind == Step::Kind::EraseBefore &&
             step.offset + step.removed.size() == last->offset) {
    last->removed.insert(0, step.removed);  // Backspace, again
    last->offset = step.offset;
  } else if (joins && step.kind == Step::Kind::EraseAfter && step.offset == last->offset) {
    last->removed += step.removed;  // Delete, again
  } else {
    history_.push_back(std::move(step));
    ++done_;
  }
  // Holds for joined steps too, since joining adds the same units to the last step. historyUnits_
  // stays the sum of removed and inserted units over history_.
  historyUnits_ += units;
  trimHistory();
}

// These four go together: done_ and historyUnits_ describe history_, and merging_ would let the
// next key join a step that is gone.
void InputBox::forgetHistory() {
  history_.clear();
  done_ = 0;
  historyUnits_ = 0;
  merging_ = false;
}

void InputBox::trimHistory() {
  // The allowance grows with the text: 10,000 units of text add 20,000 to it. The two newest steps
  // stay however large they are. record has just made done_ equal to the number of steps, so it
  // can follow each one dropped at the front.
  const std::size_t units = kHistoryUnits + 2 * text_.size();
  while (history_.size() > 2 && (history_.size() > kHistorySteps || historyUnits_ > units)) {
    historyUnits_ -= history_.front().removed.size() + history_.front().inserted.size();
    history_.pop_front();
    --done_;
  }
}

// Sets the selection without clamping, so callers pass offsets within the text. It ends a run of
// typing even when nothing moves; the view is touched and the host told only when something does.
void InputBox::moveTo(std::size_t anchor, std::size_t caret) {
  merging_ = false;
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  ensureCaretVisible();
  if (host_ != nullptr) host_->selectionChanged();
}

std::size_t InputBox::runCut() const {
  // While a preedit is shown, the caret ends a run: the preedit sits between two pieces.
  return preedit_.empty() ? std::u16string::npos : caret_;
}

InputBox::Piece InputBox::pieceFrom(std::size_t start) const {
  return pieces_.from(text_, start, line_, runCut(), advances_);
}

InputBox::Piece InputBox::pieceHolding(std::size_t offset) const {
  return pieces_.holding(text_, offset, line_, runCut(), advances_);
}

InputBox::Piece InputBox::preeditPiece() const {
  // Covers no text, since it starts and ends at the caret; its width is what pushes the text after
  // it along.
  Piece piece{caret_, caret_, 0, pieces_.shaped(preedit_, line_)};
  piece.width =
      piece.run != nullptr ? piece.run->width() : advances_.width(preedit_, preedit_.size());
  return piece;
}

// Visits the pieces from first_ on with their distance v along the reading direction, until visit
// answers false or the text ends. The first piece starts at -skip_, so it may be partly scrolled
// out. The preedit comes when the caret is reached, before the test for the end of the text, so
// that it also shows behind the last character.
template <typename Visit>
void InputBox::walk(Visit&& visit) const {
  double v = -skip_;
  bool preeditShown = preedit_.empty() || caret_ < first_;
  for (std::size_t i = first_;;) {
    if (!preeditShown && i == caret_) {
      preeditShown = true;
      const Piece piece = preeditPiece();
      if (!visit(piece, true, v)) return;
      v += piece.width;
    }
    if (i >= text_.size()) return;
    const Piece piece = pieceFrom(i);
    if (!visit(piece, false, v)) return;
    v += piece.width;
    i = piece.end;
  }
}

// The distance from where the piece begins in reading order. A run gives its caret from the left,
// so right to left a caret at 40 in a run 50 wide is 10 in. A piece without a run has no places
// inside: it answers 0 or its full width.
double InputBox::within(const Piece& piece, bool preedit, std::size_t offset) const {
  const std::size_t inPiece = preedit ? offset : offset - piece.start;
  if (piece.run != nullptr) {
    const double x = piece.run->caretX(inPiece);
    return line_ == Direction::RightToLeft ? piece.width - x : x;
  }
  if (preedit) return advances_.width(preedit_, inPiece);
  return inPiece == 0 ? 0 : piece.width;
}

double InputBox::roomBeforeEdge() const {
  return width_ - (line_ == Direction::RightToLeft ? 2 : 1) * kCaretWidth;
}

double InputBox::toView(double v) const {
  return line_ == Direction::RightToLeft ? mirror_ - v : v;
}

void InputBox::placeRightToLeft() {
  // A right-to-left line keeps a caret's room and a pixel more at its right; one that fits
  // ends a whole number of pixels from that edge, as the platform's line edit aligns it.
  mirror_ = width_ - 2 * kCaretWidth;
  if (line_ != Direction::RightToLeft || first_ != 0 || skip_ != 0) return;
  double end = 0;
  walk([&](const Piece& piece, bool, double v) {
    end = v + piece.width;
    return end <= width_;
  });
  // With a width of 100 the mirror is 98. Text ending at 40.3 makes it 98.3, so its left edge
  // falls on 58 exactly; an end at 40.6 makes it 97.6 and the edge 57.
  if (end <= mirror_) mirror_ += end - std::round(end);
}

double InputBox::left(double v, double width) const {
  // Mirrored, a piece's left edge is where its reading ends, so the width is added before the
  // flip.
  return line_ == Direction::RightToLeft ? toView(v + width) : v;
}

// Where the caret stands in reading order, or nothing when the walk passes limit first. The answer
// can be negative, in the part scrolled out, or beyond limit inside a long piece; callers test for
// both.
std::optional<double> InputBox::caretReading(double limit) const {
  std::optional<double> found;
  double end = -skip_;
  walk([&](const Piece& piece, bool preedit, double v) {
    if (preedit) {
      found = v + within(piece, true, preeditCursor_);
    } else if (caret_ >= piece.start && caret_ < piece.end && preedit_.empty()) {
      found = v + within(piece, false, caret_);
    }
    end = v + piece.width;
    return !found && v <= limit;
  });
  if (!found && caret_ >= text_.size() && end <= limit) found = end;
  return found;
}

void InputBox::updateDirection() {
  const bool follows = (host_ != nullptr ? host_->platform() : kNativePlatform) == Platform::Linux;
  line_ = follows ? pieces_.lineDirection(text_) : Direction::LeftToRight;
  // Called whenever the text or the font changes.
  pieces_.textChanged();
}

std::size_t InputBox::characterStart(std::size_t offset) const {
  return advances_.clusters().startOf(text_, offset);
}

// An offset between characters is its own end. Between a letter at 0 and its combining mark at 1,
// offset 1 gives 2.
std::size_t InputBox::characterEnd(std::size_t offset) const {
  const std::size_t start = characterStart(offset);
  return start == offset ? offset : advances_.clusters().next(text_, start);
}

// Brings first_ and skip_ in line with the text, the caret and the width, and has to run after a
// change of any of them, with line_ already up to date. A caret in view leaves the scroll as it
// is, apart from what fillRight takes back.
void InputBox::ensureCaretVisible() {
  const double room = roomBeforeEdge();
  if (first_ > 0 && first_ < text_.size()) {
    // An edit may have joined the first piece to what was before it.
    const Piece piece = pieceHolding(first_);
    if (piece.start != first_) {
      // What now precedes the old start is added to the scrolled-out width, so the text on screen
      // stands still: 24 pixels joined in front make skip_ 24 larger.
      skip_ += within(piece, false, first_);
      first_ = piece.start;
    }
  }
  // Only shaped runs can be scrolled to a point inside them; otherwise the view starts at a whole
  // piece.
  if (first_ >= text_.size() || pieces_.shapes() == false) skip_ = 0;
  if (caret_ < first_) {
    first_ = caret_;
    skip_ = 0;
    if (caret_ < text_.size() && preedit_.empty()) {
      const Piece piece = pieceHolding(caret_);
      first_ = piece.start;
      skip_ = within(piece, false, caret_);
    }
  }
  // Measure only up to the edge: the caret may be far beyond it.
  const std::optional<double> at = caretReading(room);
  if (at && *at < 0) {
    skip_ = std::max(0.0, skip_ + *at);
  } else if (!at || *at > room) {
    // The caret to the far edge, with as much as fits before it.
    double width = preedit_.empty() ? 0 : within(preeditPiece(), true, preeditCursor_);
    std::size_t start = caret_;
    skip_ = 0;
    if (caret_ < text_.size() && preedit_.empty()) {
      const Piece piece = pieceHolding(caret_);
      width += within(piece, false, caret_);
      start = piece.start;
    }
    while (width > room || start > 0) {
      if (width > room) {
        skip_ = width - room;
        break;
      }
      const Piece before = pieceHolding(start - 1);
      if (width + before.width > room) {
        if (before.run != nullptr) {
          // With a room of 99, the caret at the end and two runs of 60 before it, the second fits
          // and the first would make 120: skip_ becomes 21 and the caret stands at 99. Without a
          // run the view would start at the second piece instead.
          skip_ = width + before.width - room;
          start = before.start;
        }
        break;
      }
      width += before.width;
      start = before.start;
    }
    first_ = start;
  }
  // The mirror depends on the final first_ and skip_, so it is placed after the filling.
  fillRight();
  placeRightToLeft();
}

void InputBox::fillRight() {
  // After a deletion at the end, the text moves back again rather than leave the box half
  // empty while there is text scrolled out before it.
  if (first_ == 0 && skip_ == 0) return;
  const double room = roomBeforeEdge();
  double end = -skip_;
  walk([&](const Piece& piece, bool, double v) {
    end = v + piece.width;
    return end <= room;
  });
  if (end > room) return;
  double slack = room - end;
  // The hidden part of the first piece comes back first, then whole pieces before it, then part of
  // a run. With 39 free and 21 hidden, 18 are left; a run of 50 before it is then shown from 32
  // on.
  const double back = std::min(skip_, slack);
  skip_ -= back;
  slack -= back;
  while (first_ > 0 && skip_ == 0) {
    const Piece before = pieceHolding(first_ - 1);
    if (before.width > slack) {
      if (before.run != nullptr && slack > 0) {
        first_ = before.start;
        skip_ = before.width - slack;
      }
      break;
    }
    slack -= before.width;
    first_ = before.start;
  }
}

// The characters on screen with their places, for drawing. The cells borrow from text_, preedit_
// and the shaped runs, so they hold only until the box changes.
std::vector<Cell> InputBox::visibleCells() const {
  std::vector<Cell> cells;
  const std::size_t selStart = selectionStart();
  const std::size_t selEnd = selectionEnd();
  walk([&](const Piece& piece, bool preedit, double v) {
    if (v >= width_) return false;
    const std::u16string_view from =
        preedit ? std::u16string_view(preedit_)
                : std::u16string_view(text_).substr(piece.start, piece.end - piece.start);
    const double pieceLeft = left(v, piece.width);
    double x = v;
    // A run is gone through to its end, because its characters need not stand in the order of the
    // text; plain characters do, so they stop at the edge.
    for (std::size_t i = 0; i < from.size() && (piece.run != nullptr || x < width_);) {
      const std::size_t start = i;
      const bool selected = !preedit && piece.start + i >= selStart && piece.start + i < selEnd;
      if (piece.run != nullptr) {
        i = advances_.clusters().next(from, i);
        const ShapedRun::Span span = piece.run->characterSpan(start, i);
        // A run wider than the box stands past its edge: only what can show is a cell.
        if (pieceLeft + span.x >= width_ || pieceLeft + span.x + span.width < 0) continue;
        cells.push_back({from.substr(start, i - start), pieceLeft + span.x, span.width, selected,
                         preedit, piece.run.get(), pieceLeft, start});
        continue;
      }
      const double advance = advances_.advance(from, i);
      const double at = left(x, advance);
      if (at < width_ && at + advance >= 0)
        cells.push_back({from.substr(start, i - start), at, advance, selected, preedit});
      x += advance;
    }
    return true;
  });
  return cells;
}

double InputBox::caretX() const {
  // A caret not found within the width is put at the far edge in reading order.
  return toView(caretReading(width_).value_or(width_ - kCaretWidth));
}

// The left edge of the character at offset, or nothing when it is out of view. The end of the text
// has no character, so it takes the place where the walk ended.
std::optional<double> InputBox::xOf(std::size_t offset) const {
  if (offset < first_ || offset > text_.size()) return std::nullopt;
  std::optional<double> x;
  double end = -skip_;
  walk([&](const Piece& piece, bool preedit, double v) {
    end = v + piece.width;
    if (v > width_) return false;
    if (preedit || offset < piece.start || offset >= piece.end) return true;
    if (piece.run == nullptr) {
      x = left(v, piece.width);
    } else {
      const std::size_t start = offset - piece.start;
      const std::u16string_view run =
          std::u16string_view(text_).substr(piece.start, piece.end - piece.start);
      x = left(v, piece.width) +
          piece.run->characterSpan(start, advances_.clusters().next(run, start)).x;
    }
    return false;
  });
  if (!x && offset == text_.size() && end <= width_) x = toView(end);
  // A wide run may stand partly beyond the edges.
  if (x && (*x < 0 || *x > width_)) return std::nullopt;
  return x;
}

double InputBox::advanceAt(std::size_t offset) const {
  if (offset >= text_.size()) return kCaretWidth;
  const Piece piece = pieceHolding(offset);
  if (piece.run == nullptr) return piece.width;
  const std::size_t start = offset - piece.start;
  const std::u16string_view run =
      std::u16string_view(text_).substr(piece.start, piece.end - piece.start);
  return piece.run->characterSpan(start, advances_.clusters().next(run, start)).width;
}

std::size_t InputBox::offsetAt(double x) const {
  return hit(x, true);
}

std::size_t InputBox::boundaryInRun(const Piece& piece, double x) const {
  // The engine's clusters need not be the box's own: a caret never rests inside one of ours.
  const std::size_t inRun = std::min(piece.run->offsetAt(x), piece.end - piece.start);
  // Goes back to the start of the character, so an offset between a letter and its mark gives the
  // letter's start.
  return characterStart(piece.start + inRun);
}

// The offset for a point: the nearest boundary for a caret, or else the start of the character
// under it. For a plain piece from 20 to 30, x 26 gives the next piece's start in the first case
// and this one's in the second. A preedit takes up width but yields no offset, and a point beyond
// the text gives the end of the last piece.
std::size_t InputBox::hit(double x, bool nearestBoundary) const {
  const bool rtl = line_ == Direction::RightToLeft;
  std::optional<std::size_t> found;
  std::size_t last = first_;
  walk([&](const Piece& piece, bool preedit, double v) {
    if (preedit) return true;
    last = piece.end;
    const double pieceLeft = left(v, piece.width);
    if (piece.run == nullptr && !rtl) {
      const double reach = nearestBoundary ? piece.width / 2 : piece.width;
      if (x < v + reach || v + piece.width > width_) found = piece.start;
      return !found;
    }
    const bool beforeIt = rtl ? x >= pieceLeft + piece.width : x < pieceLeft;
    if (beforeIt) {
      found = piece.start;
    } else if ((x >= pieceLeft && x < pieceLeft + piece.width) || v + piece.width > width_) {
      const double inRun = x - pieceLeft;
      if (piece.run == nullptr) {
        const bool after =
            nearestBoundary && (rtl ? inRun < piece.width / 2 : inRun >= piece.width / 2);
        found = after ? piece.end : piece.start;
      } else if (nearestBoundary) {
        found = boundaryInRun(piece, inRun);
      } else {
        const std::u16string_view run =
            std::u16string_view(text_).substr(piece.start, piece.end - piece.start);
        // Stands as the answer when no character's span holds the point.
        found = boundaryInRun(piece, inRun);
        for (std::size_t i = 0; i < run.size();) {
          const std::size_t next = advances_.clusters().next(run, i);
          const ShapedRun::Span span = piece.run->characterSpan(i, next);
          if (inRun >= span.x && inRun < span.x + span.width) {
            found = piece.start + i;
            break;
          }
          i = next;
        }
      }
    }
    return !found && v + piece.width <= width_;
  });
  return found.value_or(last);
}

void InputBox::pressAt(double x, bool extend) {
  const std::size_t offset = offsetAt(x);
  moveTo(extend ? anchor_ : offset, offset);
}

void InputBox::dragTo(double x) {
  moveTo(anchor_, offsetAt(x));
}

double InputBox::distanceOutside(Point at) const {
  if (at.x < 0) return -at.x;
  return at.x > width_ ? at.x - width_ : 0;
}

void InputBox::autoScroll(Point at, std::size_t steps) {
  if (distanceOutside(at) <= 0) return;
  // The caret leads, past the edge where the line begins a character back a step, past the
  // other one on; the view follows it.
  const bool rtl = line_ == Direction::RightToLeft;
  const bool back = rtl ? at.x > width_ : at.x < 0;
  const double beginning = rtl ? width_ : 0;
  const double ending = rtl ? 0 : width_;
  // Counted from the character at the edge, not from the caret, so each call moves on from what is
  // shown; the anchor stays and the selection grows.
  std::size_t target = offsetAt(back ? beginning : ending);
  for (std::size_t i = 0; i < steps; ++i) {
    const std::size_t next = back ? previousCharacter(text_, target, advances_.clusters())
                                  : nextCharacter(text_, target, advances_.clusters());
    if (next == target) break;
    target = next;
  }
  moveTo(anchor_, target);
}

std::pair<std::size_t, std::size_t> InputBox::unitAround(std::size_t offset, DragUnit unit) const {
  // The box has one line, so a line is the whole text.
  if (unit == DragUnit::Line) return {0, text_.size()};
  return wordAround(text_, offset, advances_.clusters());
}

bool InputBox::onSelection(Point at) const {
  if (selection().empty() || !preedit_.empty() || at.x < 0 || at.x > width_) return false;
  // Asks for the character under the pointer: the nearest boundary would count the right half of
  // the last selected character as outside. A point past the text gives its size, which is no
  // character.
  const std::size_t under = hit(at.x, false);
  return under < text_.size() && under >= selectionStart() && under < selectionEnd();
}

void InputBox::selectWordAt(double x) {
  const auto [begin, end] =
      wordAround(text_, hit(x, false), advances_.clusters(), wordRuleOf(platform()));
  moveTo(begin, end);
}

}  // namespace velorin::box
