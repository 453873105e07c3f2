#pragma once

#include <QWidget>
#include <string_view>

namespace velorin::qt {

// Says something to a screen reader without moving the focus: an accessible notification
// that appears with the text as its name. Qt 6.4 passes no value with a name or description
// change, so a screen reader that speaks the value it is sent says nothing for those; a
// notification it reads from the object itself. Takes no room and draws nothing.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  void announce(std::u16string_view text);
};

}  // namespace velorin::qt
