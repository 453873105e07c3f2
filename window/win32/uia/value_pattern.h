#pragma once

#include <memory>

#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/box_link.h"

namespace velorin::win32::uia {

// The box's whole text as its value. The results box refuses to be set; the input box takes
// a new value as typing it would, one step to undo. Made with one reference, the caller's.
IValueProvider* makeValuePattern(std::shared_ptr<BoxLink> link);

}  // namespace velorin::win32::uia
