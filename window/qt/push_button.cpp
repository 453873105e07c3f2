#include "window/qt/push_button.h"

#include <QEvent>

namespace velorin::qt {

bool PushButton::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut && isEnabled()) {
    // As a mouse click would: the button takes the focus, then reports the click.
    setFocus(Qt::ShortcutFocusReason);
    click();
    return true;
  }
  return QPushButton::event(event);
}

}  // namespace velorin::qt
