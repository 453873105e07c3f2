#include "window/box/editor.h"

#include <algorithm>
#include <utility>
#include <variant>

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
    if (*e == Erase::ToEnd) {
      // As an X11 line edit's Ctrl+K: from the caret to the end, whatever is selected, and
      // onto the clipboard, so that it can be yanked back.
      select(caret(), size());
      cut();
    } else {
      erase(*e);
    }
  } else {
    run(std::get<Command>(bound->action));
  }
  return true;
}

bool Editor::canRun(Command command) const {
  const bool selected = !selection().empty();
  switch (command) {
    case Command::Undo:
      return canUndo();
    case Command::Redo:
      return canRedo();
    case Command::Cut:
    case Command::Delete:
      return selected && !readOnly();
    case Command::Copy:
      return selected;
    case Command::Paste:
      return !readOnly() && host_ && host_->clipboardHasText();
    case Command::SelectAll:
      return size() > 0;
  }
  return false;
}

void Editor::run(Command command) {
  switch (command) {
    case Command::Undo:
      undo();
      break;
    case Command::Redo:
      redo();
      break;
    case Command::Cut:
      cut();
      break;
    case Command::Copy:
      copy();
      break;
    case Command::Paste:
      paste();
      break;
    case Command::Delete:
      removeSelection();
      break;
    case Command::SelectAll:
      selectAll();
      offerPrimarySelection();
      break;
  }
}

std::vector<MenuEntry> Editor::contextMenu() const {
  const std::span<const MenuLayoutEntry> layout =
      readOnly() ? std::span<const MenuLayoutEntry>(kReadOnlyMenu) : kEditableMenu;
  std::vector<MenuEntry> entries;
  entries.reserve(layout.size());
  for (const MenuLayoutEntry& e : layout)
    entries.push_back({e.command, labelOf(e.command), canRun(e.command), e.separatorBefore});
  return entries;
}

void Editor::openContextMenu(Point at) {
  if (host_ == nullptr) return;
  const std::vector<MenuEntry> entries = contextMenu();
  const std::optional<Command> chosen = host_->chooseFromMenu(entries, at);
  if (chosen && canRun(*chosen)) run(*chosen);
}

void Editor::copy() {
  if (host_ == nullptr || selection().empty()) return;
  host_->setClipboard(clipboardForm(selectedText(), platform()));
}

void Editor::cut() {
  if (readOnly() || selection().empty()) return;
  copy();
  removeSelection();
}

void Editor::paste() {
  if (readOnly() || host_ == nullptr) return;
  if (const std::optional<std::u16string> pasted = host_->clipboardText()) insertStep(*pasted);
}

void Editor::offerPrimarySelection() {
  if (host_ != nullptr && !selection().empty()) host_->setPrimarySelection(selectedText());
}

void Editor::pointerPressed(Point at, bool extend, long long timeMs, int clicks) {
  const int interval = host_ ? host_->doubleClickMs() : 500;
  const double distance = host_ ? host_->doubleClickDistance() : 4;
  const int count = extend ? 1 : clicks_.press(at, timeMs, interval, distance, clicks);
  switch (count) {
    case 1:
      pressAtPoint(at, extend);
      dragging_ = true;
      dragPoint_ = at;
      if (host_) host_->setCapture(true);
      break;
    case 2:
      selectWordAtPoint(at);
      offerPrimarySelection();
      break;
    default:
      selectLineAtPoint(at);
      offerPrimarySelection();
      break;
  }
}

void Editor::pointerMoved(Point at) {
  if (!dragging_) return;
  dragPoint_ = at;
  dragToPoint(at);
  const bool outside = outsideText(at);
  if (outside != ticking_ && host_ != nullptr) {
    if (outside) {
      host_->startTicker(kAutoScrollMs);
    } else {
      host_->stopTicker();
    }
  }
  ticking_ = outside;
}

void Editor::tick() {
  if (dragging_ && ticking_) dragToPoint(dragPoint_);
}

void Editor::pointerReleased() {
  if (!dragging_) return;
  stopDragging();
  if (host_) host_->setCapture(false);
  offerPrimarySelection();
}

void Editor::stopDragging() {
  dragging_ = false;
  if (ticking_ && host_) host_->stopTicker();
  ticking_ = false;
}

void Editor::selectByMessage(long start, long end) {
  const std::optional<Selection> wanted = requestedSelection(start, end, size());
  const std::size_t at = caret();
  select(wanted ? wanted->anchor : at, wanted ? wanted->caret : at);
}

std::u16string_view Editor::withinLimit(std::u16string_view text, std::size_t length) {
  if (!limit_) return text;
  const std::size_t kept = size() - length;
  const std::size_t room = *limit_ > kept ? *limit_ - kept : 0;
  if (text.size() <= room) return text;
  std::size_t cut = room;
  // Never half a pair.
  if (cut > 0 && isHighSurrogate(text[cut - 1])) --cut;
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
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == u'\r' && i + 1 < out.size() && out[i + 1] == u'\n') continue;
    out[kept++] = out[i];
  }
  out.resize(kept);
  return out;
}

}  // namespace velorin::box
