// The yardstick for start-up: the least a Qt Widgets program can show, a dialog with a line
// edit holding Chinese text in the same font as Velorin's boxes.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "window/qt/placement.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Bare"));
  auto* edit = new QLineEdit(QStringLiteral("中国汉字区位码"), &dialog);
  edit->setFont(velorin::qt::textBoxFont());
  edit->setGeometry(15, 29, 475, 24);
  dialog.resize(504, 312);
  dialog.show();
  return QApplication::exec();
}
