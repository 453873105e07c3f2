#pragma once

#include <optional>
#include <span>
#include <variant>

#include "window/box/commands.h"
#include "window/box/moves.h"

namespace velorin::box {

// The keys a box binds, as every front end names them: each maps its own key codes to these
// once, and the boxes' tables below say what they do.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Backspace,
  Delete,
  Insert,
  A,
  C,
  K,
  V,
  X,
  Y,
  Z,
};

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool operator==(const Modifiers&) const = default;
};

// Where a binding holds: some keys are one platform's habit (Up and Down along a Windows
// edit line, Ctrl+K in an X11 line edit).
enum class Platform { Windows, Linux };

enum class Erase { CharacterBefore, CharacterAfter, WordBefore, WordAfter, ToEnd };

// What a key does: a caret move (Shift extends the selection), an erasure, or a command.
using KeyAction = std::variant<Move, Erase, Command>;

struct KeyBinding {
  Key key;
  Modifiers modifiers;  // for a move, Shift is not part of it: it extends
  KeyAction action;
  std::optional<Platform> only = std::nullopt;
};

struct KeyChord {
  Key key;
  Modifiers modifiers;
  bool operator==(const KeyChord&) const = default;
};

struct BoundKey {
  KeyAction action;
  bool extend;
};

// The tables of the two boxes.
std::span<const KeyBinding> editableBindings();
std::span<const KeyBinding> readOnlyBindings();

// What `key` with `modifiers` does in a box of `table` on `platform`; nothing when unbound.
std::optional<BoundKey> lookUp(std::span<const KeyBinding> table, Key key, Modifiers modifiers,
                               Platform platform);

// The key a menu shows beside `command` in a box of `table` on `platform`: the first that runs
// it, the box's own table before the shared one. Nothing when no key runs it.
std::optional<KeyChord> shownKeyOf(std::span<const KeyBinding> table, Command command,
                                   Platform platform);

}  // namespace velorin::box
