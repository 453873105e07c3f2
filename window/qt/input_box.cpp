#include "window/qt/input_box.h"

#include <QFocusEvent>
#include <limits>

#include "window/qt/focus_reason.h"

namespace velorin::qt {

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

void InputBox::focusInEvent(QFocusEvent* event) {
  // The line edit's own handling first (it may select everything on Tab): the program's
  // selection is the one that stands.
  QLineEdit::focusInEvent(event);
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

}  // namespace velorin::qt
