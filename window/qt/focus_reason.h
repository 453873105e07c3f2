#pragma once

#include <Qt>

namespace velorin::qt {

// A box's focus handler runs when the focus comes to it from elsewhere: Tab, Shift+Tab, the
// mouse, an access key or the program. Not when its window is merely activated again (after
// a message box closed, or the user switched back to it): the box had the focus all along.
constexpr bool runsFocusHandler(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      return true;
    default:
      return false;
  }
}

}  // namespace velorin::qt
