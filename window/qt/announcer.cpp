#include "window/qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

QAccessibleInterface* createAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&createAccessible);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("Announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
}

void Announcer::announce(std::u16string_view text) {
  setAccessibleName(copyOf(text));
  if (!QAccessible::isActive()) return;
  // After whatever else the current event does: a screen reader speaks each change as it
  // comes and cuts the one before short, and the focus box's new selection would cut this.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Showing is what a screen reader presents a notification on.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
      },
      Qt::QueuedConnection);
}

}  // namespace velorin::qt
