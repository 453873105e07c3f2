#pragma once

#include <memory>

#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/box_link.h"

namespace velorin::win32::uia {

// A box as UI Automation sees it: an edit control with its name, help text, automation id
// and focus, which offers the Value and the Text pattern. Made with one reference, the
// caller's.
IRawElementProviderSimple* makeElementProvider(std::shared_ptr<BoxLink> link);

}  // namespace velorin::win32::uia
