#pragma once

#include <QFont>
#include <QRect>

#include "window/layout.h"

namespace velorin::qt {

// A control's rectangle in logical pixels at the screen's logical dpi.
QRect placeOf(const ControlLayout& control, double dotsPerInch);

// The font of the two text boxes, falling back to a Song-style face where the first is missing.
QFont textBoxFont();

}  // namespace velorin::qt
