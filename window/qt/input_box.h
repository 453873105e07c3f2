#pragma once

#include <QLineEdit>

namespace velorin::qt {

// The one-line input box: a line edit without the 32,767-character cap that tells the window
// when the focus came to it from elsewhere.
class InputBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputBox(QWidget* parent = nullptr);

 signals:
  void gotFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace velorin::qt
