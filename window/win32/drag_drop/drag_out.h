#pragma once

#include <string_view>

#include "window/box/host.h"

namespace velorin::win32 {

// Drags `text` out through OLE, as the user's held button carries it: into a box of ours, or
// a drop target of any program. Returns once it has been dropped or given up (Esc, the right
// button); a move only where `mayMove`. Runs the system's own loop of the drag meanwhile.
box::DropEffect dragTextOut(std::u16string_view text, bool mayMove);

}  // namespace velorin::win32
