#pragma once

#include <cstddef>
#include <optional>

#include "window/box/selection.h"

namespace velorin::box {

// The selection an edit box's EM_SETSEL asks for, the same in both boxes: the anchor at
// `start` and the caret at `end`, so that the caret may stand before the anchor; -1 as the
// end means the end of the text, and anything past the end stops there. A start of -1 asks
// for no selection and leaves the caret where it is: nothing.
std::optional<Selection> requestedSelection(long start, long end, std::size_t size);

}  // namespace velorin::box
