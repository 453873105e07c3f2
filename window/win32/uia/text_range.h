#pragma once

#include <memory>

#include "window/box/text_units.h"
#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/box_link.h"

namespace velorin::win32::uia {

// A stretch of a box's text for UI Automation: offsets that follow the box's edits (a line
// put on top of the results shifts every range below it), moved and read through the box's
// portable text units; this only converts units, coordinates and COM types. Made with one
// reference, the caller's.
ITextRangeProvider* makeTextRange(std::shared_ptr<BoxLink> link, box::TextSpan span);

// A SAFEARRAY of one range, as the Text pattern returns the selection and the rows in view;
// it takes over the caller's reference.
SAFEARRAY* arrayOfOne(ITextRangeProvider* range);

}  // namespace velorin::win32::uia
