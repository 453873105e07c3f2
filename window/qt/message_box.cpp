/*
 * Shows a modal information box and answers the copy key in it with a plain-text picture of the
 * box. The box keeps the title and text as they were passed in, because its label gets LF line
 * breaks while the copy is built from the text as given.
 */
#include "window/qt/message_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace velorin::qt {

namespace {

// The button text of a simplified-Chinese system, whatever translations Qt finds.
const QString kOkText = QStringLiteral("确定");

class InformationBox : public QMessageBox {
 public:
  InformationBox(QWidget* parent, const QString& title, const QString& text)
      : QMessageBox(parent), title_(title), text_(text) {
    setIcon(QMessageBox::Information);
    setWindowTitle(title);
    setTextFormat(Qt::PlainText);
    // A label breaks lines at LF; a CR left before it would show as a stray glyph.
    setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setStandardButtons(QMessageBox::Ok);
    // The button exists only after setStandardButtons; before that, button() would return null.
    button(QMessageBox::Ok)->setText(kOkText);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(messageBoxCopyText(title_, text_, kOkText));
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  QString title_;
  QString text_;
};

}  // namespace

// A rule stands before, between and after the parts. Title T, text X and button B give the lines:
// rule, T, rule, X, rule, B with three spaces, rule.
QString messageBoxCopyText(const QString& title, const QString& text, const QString& button) {
  const QString rule = QStringLiteral("---------------------------\r\n");
  return rule + title + QStringLiteral("\r\n") + rule + text + QStringLiteral("\r\n") + rule +
         button + QStringLiteral("   \r\n") + rule;
}

void showInformation(QWidget* parent, const QString& title, const QString& text) {
  InformationBox box(parent, title, text);
  box.exec();
}

}  // namespace velorin::qt
