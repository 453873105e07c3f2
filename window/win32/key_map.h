#pragma once

#include <windows.h>

#include <optional>

#include "window/box/keys.h"

namespace velorin::win32 {

// A WM_KEYDOWN's virtual key as the boxes' key tables name it; nothing for a key no box binds.
std::optional<box::Key> portableKey(WPARAM virtualKey);

// The modifiers held as the key message was sent, by the keyboard state that goes with it.
box::Modifiers heldModifiers();

}  // namespace velorin::win32
