#pragma once

#include <QPushButton>

namespace velorin::qt {

// A push button whose access key presses it at once. Qt's own buttons animate the press and
// report the click a tenth of a second later, after other keys may have been handled.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* event) override;
};

}  // namespace velorin::qt
