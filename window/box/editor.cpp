#include "window/box/editor.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "unicode/utf16.h"
#include "window/box/clusters.h"
#include "window/box/edit_rules.h"

namespace velorin::box {

std::u16string Editor::selectedText() const {
  const Selection s = selection();
  return text(s.start(), s.length());
}

std::span<const KeyBinding> Editor::bindings() const {
  return readOnly() ? readOnlyBindings() : editableBindings();
}

bool Editor::binds(Key key, Modifiers modifiers) const {
  return lookUp(bindings(), key, modifiers, platform()).has_value();
}

bool Editor::pressKey(Key key, Modifiers modifiers) {
  const auto bound = lookUp(bindings(), key, modifiers, platform());
  if (!bound) return false;
  if (const Move* m = std::get_if<Move>(&bound->action)) {
    move(*m, bound->extend);
    if (bound->extend) offerPrimarySelection();
  } else if (const Erase* e = std::get_if<Erase>(&bound->action)) {
    if (*e == Erase::ToEnd || *e == Erase::Line) {
      // As an X11 line edit's Ctrl+K and Ctrl+U: from the caret (or the start) to the end,
      // whatever is selected, and onto the clipboard, so that it can be yanked back.
      select(*e == Erase::Line ? 0 : caret(), size());
      cut();
    } else {
      erase(*e);
    }
  } else if (std::holds_alternative<Paste>(bound->action)) {
    pastePrimarySelection();
  } else {
    run(std::get<Command>(bound->action));
  }
  return true;
}

bool Editor::canRun(Command command) const {
  const Needs& needs = infoOf(command).needs;
  if (needs.editable && readOnly()) return false;
  if (needs.selection && selection().empty()) return false;
  if (needs.text && size() == 0) return false;
  if (needs.unselectedText && selectionLength() == size()) return false;
  if (needs.undo && !canUndo()) return false;
  if (needs.redo && !canRedo()) return false;
  return !needs.clipboardText || (host_ != nullptr && host_->clipboardHasText());
}

void Editor::run(Command command) {
  const CommandInfo& info = infoOf(command);
  (this->*info.action)();
  if (info.offersPrimarySelection) offerPrimarySelection();
}

std::vector<MenuEntry> Editor::contextMenu() const {
  std::vector<MenuEntry> entries;
  for (const CommandInfo& info : commandTable()) {
    const MenuPlace place = readOnly() ? info.readOnlyMenu : info.editableMenu;
    if (!place.offered) continue;
    entries.push_back({info.command, info.label, canRun(info.command), place.separatorBefore,
                       shownKeyOf(bindings(), info.command, platform())});
  }
  return entries;
}

void Editor::openContextMenu(Point at) {
  if (host_ == nullptr) return;
  const std::vector<MenuEntry> entries = contextMenu();
  const std::optional<Command> chosen = host_->chooseFromMenu(entries, at);
  // Asked again after the menu closes, since the selection, the text or the clipboard may have
  // changed while it was open.
  if (chosen && canRun(*chosen)) run(*chosen);
}

std::u16string Editor::outgoing(std::u16string_view text) const {
  // The log's CR LF are the program's own, and go out in the platform's form; the input's
  // text is the user's, and goes out as it is, so that a cut and a paste give it back.
  return readOnly() ? clipboardForm(text, platform()) : std::u16string(text);
}

void Editor::copy() {
  if (host_ == nullptr || selection().empty()) return;
  host_->setClipboard(outgoing(selectedText()));
}

void Editor::cut() {
  if (readOnly() || selection().empty()) return;
  // Before the removal, since copy() reads the selected text.
  copy();
  removeSelection();
}

void Editor::paste() {
  if (readOnly() || host_ == nullptr) return;
  if (const std::optional<std::u16string> pasted = host_->clipboardText()) insertStep(*pasted);
}

void Editor::pastePrimarySelection() {
  if (readOnly() || host_ == nullptr) return;
  if (const std::optional<std::u16string> text = host_->primarySelectionText()) insertStep(*text);
}

void Editor::offerPrimarySelection() {
  if (host_ != nullptr && !selection().empty())
    host_->setPrimarySelection(outgoing(selectedText()));
}

void Editor::pointerPressed(Point at, bool extend, long long timeMs, int clicks) {
  const int interval = host_ ? host_->doubleClickMs() : 500;
  const double distance = host_ ? host_->doubleClickDistance() : 4;
  const int count = extend ? 1 : clicks_.press(at, timeMs, interval, distance, clicks);
  pressInSelection_.reset();
  if (count == 1 && !extend && host_ && host_->canDragOut() && onSelection(at)) {
    // The selection stays until the pointer either leaves for a drag or is let go. The
    // pointer is held meanwhile: its first move may already be outside the box (the platform
    // joins moves that come fast), and the drag must begin all the same.
    pressInSelection_ = at;
    host_->setCapture(true);
    return;
  }
  switch (count) {
    case 1:
      pressAtPoint(at, extend);
      unit_ = DragUnit::Character;
      break;
    case 2:
      selectWordAtPoint(at);
      unit_ = DragUnit::Word;
      offerPrimarySelection();
      break;
    default:
      selectLineAtPoint(at);
      unit_ = DragUnit::Line;
      offerPrimarySelection();
      break;
  }
  clicked_ = {selectionStart(), selectionEnd()};
  dragging_ = true;
  dragPoint_ = at;
  if (host_) host_->setCapture(true);
}

void Editor::pointerMoved(Point at) {
  if (pressInSelection_) {
    const double dx = at.x - pressInSelection_->x;
    const double dy = at.y - pressInSelection_->y;
    const double start = host_ ? host_->dragStartDistance() : 4;
    if (dx * dx + dy * dy >= start * start) startDraggingOut();
    return;
  }
  if (!dragging_) return;
  dragPoint_ = at;
  dragStep(at);
  const bool outside = distanceOutside(at) > 0;
  if (outside != ticking_ && host_ != nullptr) {
    if (outside) {
      host_->startTicker(kAutoScrollMs);
    } else {
      host_->stopTicker();
    }
  }
  ticking_ = outside;
}

void Editor::dragStep(Point at) {
  dragToPoint(at);
  extendByUnit();
}

void Editor::extendByUnit() {
  if (unit_ == DragUnit::Character) return;
  // Taken again each time: the text may have changed under the held button (a query, a
  // program's edit), and what was clicked stays whole words or lines of the text as it is.
  const std::size_t first = std::min(clicked_.first, size());
  const std::size_t last = std::min(clicked_.second, size());
  clicked_ = {unitAround(first, unit_).first,
              unitAround(last > first ? last - 1 : first, unit_).second};
  // The word or line first taken stays whole; the pointer's side of it grows by whole words
  // or lines, except in a Linux line edit, whose caret then follows the pointer itself.
  const std::size_t to = caret();
  const bool byCharacters = unit_ == DragUnit::Word && !readOnly() && platform() == Platform::Linux;
  if (to > clicked_.second) {
    const std::size_t past = unit_ == DragUnit::Word ? to - 1 : to;
    selectByPointer(clicked_.first, byCharacters ? to : unitAround(past, unit_).second);
  } else if (to < clicked_.first) {
    selectByPointer(clicked_.second, byCharacters ? to : unitAround(to, unit_).first);
  } else {
    selectByPointer(clicked_.first, clicked_.second);
  }
}

void Editor::tick() {
  if (!dragging_ || !ticking_) return;
  autoScroll(dragPoint_, autoScrollStep(distanceOutside(dragPoint_)));
  extendByUnit();
}

void Editor::pointerReleased() {
  if (pressInSelection_) {
    // Let go without a drag: a click in the selection, which puts the caret there.
    const Point at = *pressInSelection_;
    pressInSelection_.reset();
    if (host_) host_->setCapture(false);
    pressAtPoint(at, false);
    return;
  }
  if (!dragging_) return;
  stopDragging();
  if (host_) host_->setCapture(false);
  offerPrimarySelection();
}

void Editor::pointerCaptureLost() {
  pressInSelection_.reset();
  if (!dragging_) return;
  stopDragging();
  offerPrimarySelection();
}

void Editor::stopDragging() {
  dragging_ = false;
  if (ticking_ && host_) host_->stopTicker();
  ticking_ = false;
}

void Editor::startDraggingOut() {
  pressInSelection_.reset();
  if (host_ == nullptr) return;
  // The platform's drag holds the pointer from here on.
  host_->setCapture(false);
  if (selection().empty()) return;
  outgoing_ = Outgoing{selection(), false, std::nullopt, 0};
  const DropEffect effect = host_->dragOut(clipboardForm(selectedText(), platform()), !readOnly());
  const Outgoing done = *outgoing_;
  outgoing_.reset();
  if (effect != DropEffect::Move || readOnly()) {
    // Copied, given up, or out of a read-only box: the selection as it was, unless a copy
    // went into this box and is selected there.
    if (!done.droppedHere) select(done.from.anchor, done.from.caret);
    return;
  }
  // Moved: the text leaves where it was, after a drop into this box has shifted it.
  std::size_t from = done.from.start();
  std::size_t to = done.from.end();
  if (done.droppedAt && *done.droppedAt <= from) {
    from += done.droppedLength;
    to += done.droppedLength;
  }
  select(from, to);
  removeSelection();
  if (done.droppedAt) {
    const std::size_t at = *done.droppedAt > from ? *done.droppedAt - (to - from) : *done.droppedAt;
    select(at, at + done.droppedLength);
  }
}

bool Editor::drop(std::size_t offset, std::u16string_view text, bool move) {
  if (readOnly() || text.empty()) return false;
  offset = std::min(offset, size());
  if (outgoing_) {
    // Out of this box and back: onto itself is nothing at all.
    const Selection from = outgoing_->from;
    if (offset >= from.start() && offset <= from.end()) return false;
    outgoing_->droppedHere = true;
    if (move) {
      outgoing_->droppedAt = offset;
      outgoing_->droppedLength = text.size();
    }
  }
  select(offset, offset);
  insertStep(text);
  // Dropped back into its own box, the text stays selected where it went.
  if (outgoing_) select(offset, offset + text.size());
  return true;
}

void Editor::selectByMessage(long start, long end) {
  const std::optional<Selection> wanted = requestedSelection(start, end, size());
  const std::size_t at = caret();
  // When no selection is asked for, both ends go to the present caret, which drops the selection
  // without moving the caret.
  select(wanted ? wanted->anchor : at, wanted ? wanted->caret : at);
}

std::u16string_view Editor::withinLimit(std::u16string_view text, std::size_t length) {
  if (!limit_) return text;
  const std::size_t kept = size() - length;
  const std::size_t room = *limit_ > kept ? *limit_ - kept : 0;
  if (text.size() <= room) return text;
  std::size_t cut = room;
  // Never half a pair.
  if (cut > 0 && utf16::isHighSurrogate(text[cut - 1])) --cut;
  if (host_ != nullptr) host_->notice(Host::Notice::LimitReached);
  return text.substr(0, cut);
}

void Editor::setMargins(Margins margins) {
  margins.left = std::max(0, margins.left);
  margins.right = std::max(0, margins.right);
  if (margins == margins_) return;
  margins_ = margins;
  if (host_ != nullptr) host_->marginsChanged();
}

std::u16string clipboardForm(std::u16string_view text, Platform platform) {
  std::u16string out(text);
  if (platform != Platform::Linux) return out;
  // Compacts in place: `kept` never passes `i`, so no unit is overwritten before it is read. A CR
  // goes only when LF follows; "a", CR, LF, "b" shrinks from 4 units to 3, and a lone CR stays.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == u'\r' && i + 1 < out.size() && out[i + 1] == u'\n') continue;
    out[kept++] = out[i];
  }
  out.resize(kept);
  return out;
}

}  // namespace velorin::box
