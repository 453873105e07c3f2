#include "window/box/input_box.h"

#include <algorithm>
#include <utility>

#include "window/box/text_steps.h"

namespace velorin::box {

namespace {

// Room kept right of the caret so that it shows at the right edge.
constexpr double kCaretWidth = 1;

}  // namespace

InputBox::InputBox() = default;

void InputBox::setFont(AdvanceCache::Measure measure) {
  advances_.reset(std::move(measure));
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::setViewportWidth(double width) {
  width_ = std::max(1.0, width);
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::setText(std::u16string_view text) {
  const std::u16string old = std::exchange(text_, std::u16string(text));
  forgetHistory();
  modified_ = false;
  preedit_.clear();
  first_ = 0;
  anchor_ = caret_ = text_.size();
  ensureCaretVisible();
  if (host_ != nullptr) {
    host_->textChanged(0, old, text_);
    host_->selectionChanged();
  }
}

void InputBox::setTextByProgram(std::u16string_view text) {
  setText(text);
  moveTo(0, 0);
}

void InputBox::replaceSelectionByProgram(std::u16string_view text, bool undoable) {
  if (readOnly_) return;
  edit(selectionStart(), selectionLength(), text, Step::Kind::Other);
  // What came before a change that cannot be undone cannot be undone past it either.
  if (!undoable) forgetHistory();
}

void InputBox::typeUnit(char16_t unit) {
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return;
  }
  const char16_t high = std::exchange(highSurrogate_, u'\0');
  if (isLowSurrogate(unit)) {
    if (high == u'\0') return;
    const char16_t pair[] = {high, unit};
    insert(std::u16string_view(pair, 2));
    return;
  }
  insert(std::u16string_view(&unit, 1));
}

bool InputBox::setReadOnly(bool readOnly) {
  if (readOnly != readOnly_) {
    readOnly_ = readOnly;
    if (host_ != nullptr) host_->viewChanged();
  }
  return true;
}

std::optional<Point> InputBox::pointOf(std::size_t offset) const {
  const std::optional<double> x = xOf(offset);
  if (!x) return std::nullopt;
  return Point{*x, 0};
}

std::u16string InputBox::text(std::size_t start, std::size_t length) const {
  start = std::min(start, text_.size());
  return text_.substr(start, length);
}

void InputBox::setSelection(std::size_t start, std::size_t length) {
  start = std::min(start, text_.size());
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
      target = previousWordStart(text_, caret_, advances_.clusters());
      break;
    case Move::WordRight:
      target = nextWordStart(text_, caret_, advances_.clusters());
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
      return;
  }
  moveTo(extend ? anchor_ : target, target);
}

void InputBox::insert(std::u16string_view text) {
  if (readOnly_) return;
  edit(selectionStart(), selectionLength(), text, Step::Kind::Typing);
}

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
  switch (what) {
    case Erase::CharacterBefore:
      from = previousCharacter(text_, caret_, advances_.clusters());
      break;
    case Erase::CharacterAfter:
      to = nextCharacter(text_, caret_, advances_.clusters());
      break;
    case Erase::WordBefore:
      from = previousWordStart(text_, caret_, advances_.clusters());
      break;
    case Erase::WordAfter:
      to = nextWordStart(text_, caret_, advances_.clusters());
      break;
    case Erase::ToEnd:
      to = text_.size();
      break;
  }
  if (to > from) edit(from, to - from, {}, Step::Kind::Erasing);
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
  const std::size_t after = step.offset + step.inserted.size();
  merging_ = false;
  moveTo(after, after);
}

void InputBox::setPreedit(std::u16string_view preedit, std::size_t cursor) {
  // As Typing, so that the commit joins it and one undo brings the selection back.
  if (!preedit.empty() && selectionLength() > 0)
    edit(selectionStart(), selectionLength(), {}, Step::Kind::Typing);
  preedit_.assign(preedit);
  preeditCursor_ = std::min(cursor, preedit_.size());
  ensureCaretVisible();
  if (host_ != nullptr) host_->viewChanged();
}

void InputBox::commit(std::u16string_view text, long replaceFrom, std::size_t replaceLength) {
  preedit_.clear();
  preeditCursor_ = 0;
  if (readOnly_) text = {}, replaceLength = 0;
  std::size_t start = selectionStart();
  std::size_t length = selectionLength();
  if (replaceLength > 0) {
    const long from = static_cast<long>(caret_) + replaceFrom;
    start = std::min(static_cast<std::size_t>(std::max(0L, from)), text_.size());
    length = std::min(replaceLength, text_.size() - start);
  }
  if (!text.empty() || length > 0) {
    edit(start, length, text, Step::Kind::Typing);
  } else {
    ensureCaretVisible();
    if (host_ != nullptr) host_->viewChanged();
  }
}

void InputBox::edit(std::size_t start, std::size_t length, std::u16string_view text,
                    Step::Kind kind) {
  if (!text.empty()) {
    text = withinLimit(text, length);
    // Nothing of it fits: the box stays as it was, as an edit box does.
    if (text.empty()) return;
  }
  Step step{kind, start, text_.substr(start, length), std::u16string(text), anchor_, caret_};
  apply(start, length, text);
  record(std::move(step));
  const std::size_t after = start + text.size();
  moveTo(after, after);
  // After moveTo, which ends any run of typing: the next key may join this step.
  merging_ = kind != Step::Kind::Other;
}

void InputBox::apply(std::size_t start, std::size_t length, std::u16string_view text) {
  const std::u16string removed = text_.substr(start, length);
  text_.replace(start, length, text);
  modified_ = true;
  // Offsets behind the edit shift with it; the view keeps its place unless the edit began
  // before it.
  const auto shift = [&](std::size_t offset) {
    if (offset <= start) return offset;
    if (offset >= start + length) return offset - length + text.size();
    return start + text.size();
  };
  anchor_ = shift(anchor_);
  caret_ = shift(caret_);
  first_ = std::min(first_, start);
  ensureCaretVisible();
  if (host_ != nullptr) host_->textChanged(start, removed, text);
}

void InputBox::record(Step step) {
  while (history_.size() > done_) {
    historyUnits_ -= history_.back().removed.size() + history_.back().inserted.size();
    history_.pop_back();
  }
  const std::size_t units = step.removed.size() + step.inserted.size();
  Step* last = history_.empty() ? nullptr : &history_.back();
  const bool joins =
      merging_ && last != nullptr && last->kind == step.kind && step.kind != Step::Kind::Other;
  if (joins && step.kind == Step::Kind::Typing && step.removed.empty() &&
      last->offset + last->inserted.size() == step.offset) {
    last->inserted += step.inserted;
  } else if (joins && step.kind == Step::Kind::Erasing && step.inserted.empty() &&
             step.offset + step.removed.size() == last->offset) {
    last->removed.insert(0, step.removed);  // Backspace, again
    last->offset = step.offset;
  } else if (joins && step.kind == Step::Kind::Erasing && step.inserted.empty() &&
             step.offset == last->offset) {
    last->removed += step.removed;  // Delete, again
  } else {
    history_.push_back(std::move(step));
    ++done_;
  }
  historyUnits_ += units;
  trimHistory();
}

void InputBox::forgetHistory() {
  history_.clear();
  done_ = 0;
  historyUnits_ = 0;
  merging_ = false;
}

void InputBox::trimHistory() {
  while (history_.size() > 1 &&
         (history_.size() > kHistorySteps || historyUnits_ > kHistoryUnits)) {
    historyUnits_ -= history_.front().removed.size() + history_.front().inserted.size();
    history_.pop_front();
    --done_;
  }
}

void InputBox::moveTo(std::size_t anchor, std::size_t caret) {
  merging_ = false;
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  ensureCaretVisible();
  if (host_ != nullptr) host_->selectionChanged();
}

double InputBox::widthBetween(std::size_t from, std::size_t to) const {
  double width = 0;
  for (std::size_t i = from; i < to;) width += advances_.advance(text_, i);
  return width;
}

void InputBox::ensureCaretVisible() {
  const double room = width_ - kCaretWidth;
  const double preeditBefore = advances_.width(preedit_, preeditCursor_);
  if (caret_ < first_) first_ = caret_;
  // Measure only up to the edge: the caret may be far beyond it.
  double x = preeditBefore;
  for (std::size_t i = first_; i < caret_ && x <= room;) x += advances_.advance(text_, i);
  if (x > room) {
    double width = preeditBefore;
    std::size_t start = caret_;
    while (start > 0) {
      const std::size_t before = previousCharacter(text_, start, advances_.clusters());
      const double advance = widthBetween(before, start);
      if (width + advance > room) break;
      width += advance;
      start = before;
    }
    first_ = start;
  }
  fillRight();
}

void InputBox::fillRight() {
  // After a deletion at the end, the text moves right again rather than leave the box half
  // empty while there is text scrolled out on the left.
  if (first_ == 0) return;
  const double room = width_ - kCaretWidth;
  double width = advances_.width(preedit_, preedit_.size());
  for (std::size_t i = first_; i < text_.size() && width <= room;)
    width += advances_.advance(text_, i);
  while (first_ > 0 && width <= room) {
    const std::size_t before = previousCharacter(text_, first_, advances_.clusters());
    const double advance = widthBetween(before, first_);
    if (width + advance > room) break;
    width += advance;
    first_ = before;
  }
}

std::vector<InputBox::Cell> InputBox::visibleCells() const {
  std::vector<Cell> cells;
  double x = 0;
  const auto add = [&](const std::u16string& from, std::size_t& i, bool selected, bool preedit) {
    const std::size_t start = i;
    const double advance = advances_.advance(from, i);
    cells.push_back(
        {std::u16string_view(from).substr(start, i - start), x, advance, selected, preedit});
    x += advance;
  };
  const std::size_t selStart = selectionStart();
  const std::size_t selEnd = selectionEnd();
  for (std::size_t i = first_; x < width_;) {
    if (i == caret_) {
      for (std::size_t p = 0; p < preedit_.size() && x < width_;) add(preedit_, p, false, true);
    }
    if (i >= text_.size()) break;
    add(text_, i, i >= selStart && i < selEnd, false);
  }
  return cells;
}

double InputBox::caretX() const {
  return widthBetween(first_, std::max(first_, caret_)) + advances_.width(preedit_, preeditCursor_);
}

std::optional<double> InputBox::xOf(std::size_t offset) const {
  if (offset < first_ || offset > text_.size()) return std::nullopt;
  double x = 0;
  for (std::size_t i = first_; i < offset && x <= width_;) x += advances_.advance(text_, i);
  if (offset > caret_) x += advances_.width(preedit_, preedit_.size());
  if (x > width_) return std::nullopt;
  return x;
}

double InputBox::advanceAt(std::size_t offset) const {
  if (offset >= text_.size()) return kCaretWidth;
  return advances_.advance(text_, offset);
}

std::size_t InputBox::offsetAt(double x) const {
  return hit(x, true);
}

std::size_t InputBox::hit(double x, bool nearestBoundary) const {
  double pos = 0;
  std::size_t i = first_;
  while (i < text_.size()) {
    if (i == caret_) pos += advances_.width(preedit_, preedit_.size());
    const std::size_t next = nextCharacter(text_, i, advances_.clusters());
    const double advance = widthBetween(i, next);
    if (x < pos + (nearestBoundary ? advance / 2 : advance) || pos + advance > width_) return i;
    pos += advance;
    i = next;
  }
  return i;
}

void InputBox::pressAt(double x, bool extend) {
  const std::size_t offset = offsetAt(x);
  moveTo(extend ? anchor_ : offset, offset);
}

void InputBox::dragTo(double x) {
  std::size_t target = offsetAt(x);
  if (x < 0) {
    target = previousCharacter(text_, first_, advances_.clusters());
  } else if (x > width_) {
    target = nextCharacter(text_, offsetAt(width_), advances_.clusters());
  }
  moveTo(anchor_, target);
}

void InputBox::selectWordAt(double x) {
  const auto [begin, end] = wordAround(text_, hit(x, false), advances_.clusters());
  moveTo(begin, end);
}

}  // namespace velorin::box
