#pragma once

#include <QString>

class QWidget;

namespace velorin::qt {

// A modal box with the information icon and one OK button. Lines may end in CR LF. Ctrl+C
// in it copies its title, text and button as Windows does for its message boxes.
void showInformation(QWidget* parent, const QString& title, const QString& text);

// What Ctrl+C puts on the clipboard, with CR LF line breaks.
QString messageBoxCopyText(const QString& title, const QString& text, const QString& button);

}  // namespace velorin::qt
