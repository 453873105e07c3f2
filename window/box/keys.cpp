/*
 * Turns a key press into an action by searching constant tables, and searches the same tables
 * backwards to find which key runs a command. A caller passes one box's table, and the shared rows
 * are tried after it in both directions. Each search stops at the first row that fits, so the
 * order of rows is part of the behaviour. Nothing here changes state or carries out the action
 * found.
 */
#include "window/box/keys.h"

namespace velorin::box {

namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kControl{.control = true};
constexpr Modifiers kControlShift{.shift = true, .control = true};

// What both boxes bind alike; a box's own table is looked at first. Of the keys that run one
// command, the first is the one its menu entry shows.
const KeyBinding kShared[] = {
    {Key::Left, kNone, Move::Left},         {Key::Right, kNone, Move::Right},
    {Key::Left, kControl, Move::WordLeft},  {Key::Right, kControl, Move::WordRight},
    {Key::Home, kNone, Move::Home},         {Key::End, kNone, Move::End},
    {Key::Home, kControl, Move::Top},       {Key::End, kControl, Move::Bottom},
    {Key::A, kControl, Command::SelectAll}, {Key::C, kControl, Command::Copy},
    {Key::Insert, kControl, Command::Copy},
};

// Erasures and commands match Shift exactly, so Shift+Backspace needs a row of its own. Redo is
// shown as Ctrl+Y because that row stands before Ctrl+Shift+Z.
const KeyBinding kEditable[] = {
    // A Windows edit line goes along its text on Up and Down; a Qt line edit leaves them.
    {Key::Up, kNone, Move::Left, Platform::Windows},
    {Key::Down, kNone, Move::Right, Platform::Windows},
    {Key::Backspace, kNone, Erase::CharacterBefore},
    {Key::Backspace, kShift, Erase::CharacterBefore},
    {Key::Backspace, kControl, Erase::WordBefore},
    {Key::Delete, kNone, Erase::CharacterAfter},
    {Key::Delete, kControl, Erase::WordAfter},
    {Key::K, kControl, Erase::ToEnd, Platform::Linux},
    {Key::X, kControl, Command::Cut},
    {Key::Delete, kShift, Command::Cut},
    {Key::V, kControl, Command::Paste},
    {Key::Insert, kShift, Command::Paste},
    {Key::Z, kControl, Command::Undo},
    {Key::Y, kControl, Command::Redo},
    {Key::Z, kControlShift, Command::Redo},
};

const KeyBinding kReadOnly[] = {
    {Key::Up, kNone, Move::Up},
    {Key::Down, kNone, Move::Down},
    {Key::PageUp, kNone, Move::PageUp},
    {Key::PageDown, kNone, Move::PageDown},
};

}  // namespace

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const KeyBinding> editableBindings() {
  return kEditable;
}

std::span<const KeyBinding> readOnlyBindings() {
  return kReadOnly;
}

namespace {

std::optional<BoundKey> find(std::span<const KeyBinding> table, Key key, Modifiers modifiers,
                             Platform platform) {
  for (const KeyBinding& b : table) {
    // A row for another platform is passed over, not treated as an answer: Up in the editable
    // table on Linux goes on to the shared rows, finds none and stays unbound.
    if (b.key != key || (b.only && *b.only != platform)) continue;
    const bool move = std::holds_alternative<Move>(b.action);
    Modifiers wanted = modifiers;
    // Ctrl+Shift+Left is compared as Ctrl+Left and gives WordLeft with extend set, while
    // Ctrl+Shift+Z keeps its Shift and so reaches Redo, not Undo.
    if (move) wanted.shift = false;
    // Alt is compared too, and no row has it, so a chord with Alt finds nothing.
    if (wanted == b.modifiers) return BoundKey{b.action, move && modifiers.shift};
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> shownKeyOf(std::span<const KeyBinding> table, Command command,
                                   Platform platform) {
  for (const std::span<const KeyBinding> t : {table, std::span<const KeyBinding>(kShared)}) {
    for (const KeyBinding& b : t) {
      if (b.only && *b.only != platform) continue;
      // Null for a row that holds a move or an erasure, which is then skipped.
      const Command* bound = std::get_if<Command>(&b.action);
      if (bound && *bound == command) return KeyChord{b.key, b.modifiers};
    }
  }
  return std::nullopt;
}

std::optional<BoundKey> lookUp(std::span<const KeyBinding> table, Key key, Modifiers modifiers,
                               Platform platform) {
  if (auto own = find(table, key, modifiers, platform)) return own;
  return find(kShared, key, modifiers, platform);
}

}  // namespace velorin::box
