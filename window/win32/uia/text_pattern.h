#pragma once

#include <memory>

#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/box_link.h"

namespace velorin::win32::uia {

// The box's text for a screen reader to move through: the whole of it, the selection, the
// rows in view and the text under a point, each as a range. Made with one reference, the
// caller's.
ITextProvider* makeTextPattern(std::shared_ptr<BoxLink> link);

}  // namespace velorin::win32::uia
