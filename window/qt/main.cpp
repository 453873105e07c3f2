/*
 * Starts the Qt application, gives it its icon and desktop file name, shows one window and runs
 * the event loop until the application quits.
 */
#include <QApplication>
#include <QIcon>

#include "window/qt/form1_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setWindowIcon(QIcon(QStringLiteral(":/velorin/velorin-32.png")));
  QGuiApplication::setDesktopFileName(QStringLiteral("velorin"));
  velorin::qt::Form1Window window;
  window.show();
  return QApplication::exec();
}
