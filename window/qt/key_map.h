#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>

#include "window/box/keys.h"

namespace velorin::qt {

struct PortableKey {
  box::Key key;
  box::Modifiers modifiers;
};

// A Qt key press as the boxes' key tables name it. The platform theme's own bindings come
// first (QKeySequence's standard keys: a theme may put a move or a command on other keys),
// then the key itself with its modifiers. Nothing for a key no box binds.
std::optional<PortableKey> portableKey(const QKeyEvent& event);

// The sequence a menu shows for a key of the tables.
QKeySequence sequenceOf(box::KeyChord chord);

}  // namespace velorin::qt
