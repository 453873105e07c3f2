// The boxes and X's two selections, on a real X server (run by on-xvfb.sh): what another
// program reads of the clipboard and of the primary selection after a user selects or copies,
// and the middle button's paste.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QtTest>

#include "window/qt/input_box.h"
#include "window/qt/results_box.h"

using velorin::qt::InputBox;
using velorin::qt::ResultsBox;

namespace {

// What another X client reads; our event loop runs meanwhile, since we serve the request.
QString readByXclip(const char* selection) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-selection"), QLatin1String(selection), QStringLiteral("-o")});
  for (int i = 0; i < 100 && xclip.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

// A person's drag through X itself, from one point of the screen to another, so that the
// platform's own drag and drop (XDND) carries the text.
void dragByX(QPoint from, QPoint to) {
  const auto at = [](QPoint p) {
    return QStringList{QString::number(p.x()), QString::number(p.y())};
  };
  const QPoint start = from + QPoint(20, 0);  // past the drag distance, still in the box
  QStringList args{QStringLiteral("mousemove")};
  args << at(from) << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
       << QStringLiteral("0.2") << QStringLiteral("mousemove") << at(start)
       << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
       << at((start + to) / 2) << QStringLiteral("sleep") << QStringLiteral("0.3")
       << QStringLiteral("mousemove") << at(to) << QStringLiteral("sleep") << QStringLiteral("0.3")
       << QStringLiteral("mouseup") << QStringLiteral("1");
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), args);
  for (int i = 0; i < 200 && xdotool.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
  QTest::qWait(200);
}

}  // namespace

class X11SelectionTest : public QObject {
  Q_OBJECT

 private:
  QWidget* window_ = nullptr;
  InputBox* text1_ = nullptr;
  ResultsBox* text2_ = nullptr;

 private slots:
  void init() {
    window_ = new QWidget;
    text1_ = new InputBox(window_);
    text1_->setGeometry(10, 10, 300, 24);
    text2_ = new ResultsBox(window_);
    text2_->setGeometry(10, 40, 300, 150);
    window_->resize(320, 200);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
  }
  void cleanup() { delete window_; }

  // Selecting in Text2 offers the selection as X's primary, with LF line breaks; the log
  // keeps its CR LF.
  void selectingInText2SetsThePrimarySelection() {
    text2_->setFocus();
    text2_->setText(u"中:5448 国:2590 \r\n啊:1601 \r\n");
    QTest::keyClick(text2_, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(QString::fromStdU16String(text2_->selectedText()),
             QStringLiteral("中:5448 国:2590 \r\n"));
    QCOMPARE(readByXclip("primary"), QStringLiteral("中:5448 国:2590 \n"));

    const QRect entry = text2_->characterRect(17);
    QTest::mouseDClick(text2_->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(readByXclip("primary"), QStringLiteral("啊:1601"));
  }

  void copyingFromText2GivesLf() {
    text2_->setFocus();
    text2_->setText(u"中:5448 国:2590 \r\n");
    text2_->selectAll();
    QTest::keyClick(text2_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(readByXclip("clipboard"), QStringLiteral("中:5448 国:2590 \n"));
  }

  // The middle button pastes the primary selection where it is pressed, Text2's included.
  void middleButtonPastesText2sSelectionIntoText1() {
    text1_->setText(QStringLiteral("中国"));
    text2_->setText(u"啊:1601 \r\n");
    text2_->setFocus();
    QTest::mouseDClick(text2_->viewport(), Qt::LeftButton, {}, text2_->characterRect(1).center());
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("啊:1601"));
    QTest::mouseClick(text1_, Qt::MiddleButton, {},
                      text1_->characterRect(1).topLeft() + QPoint(1, 2));
    QCOMPARE(text1_->text(), QStringLiteral("中啊:1601国"));
  }

  // Text2's selection dragged into Text1 is copied there; the log keeps it.
  void aSelectionDraggedFromText2IsCopiedIntoText1() {
    text1_->setText(QStringLiteral("中国"));
    text2_->setText(u"中:5448 国:2590 \r\n啊:1601 \r\n");
    text2_->setFocus();
    text2_->select(16, 23);
    dragByX(text2_->surface()->mapToGlobal(text2_->characterRect(17).center()),
            text1_->surface()->mapToGlobal(text1_->characterRect(1).topLeft() + QPoint(1, 4)));
    QCOMPARE(text1_->text(), QStringLiteral("中啊:1601 国"));
    QCOMPARE(QString::fromStdU16String(text2_->textBetween(0, text2_->characterCount())),
             QStringLiteral("中:5448 国:2590 \r\n啊:1601 \r\n"));
  }

  // Within Text1, a dragged selection moves.
  void aSelectionDraggedWithinText1Moves() {
    text1_->setText(QStringLiteral("abc def"));
    text1_->setFocus();
    text1_->select(0, 3);
    const QRect end = text1_->characterRect(7);
    dragByX(text1_->surface()->mapToGlobal(text1_->characterRect(1).center()),
            text1_->surface()->mapToGlobal(end.topLeft() + QPoint(1, 4)));
    QCOMPARE(text1_->text(), QStringLiteral(" defabc"));
    QCOMPARE(text1_->selection().start(), std::size_t{4});
    QCOMPARE(text1_->selection().end(), std::size_t{7});
  }

  // An X11 line edit's keys, by the real X server's key bindings: Ctrl+Shift+Insert pastes
  // the primary selection, not the clipboard; Alt+Backspace erases a character, Ctrl+D the
  // next one.
  void theX11LineEditKeys() {
    QGuiApplication::clipboard()->setText(QStringLiteral("剪贴板"));
    QGuiApplication::clipboard()->setText(QStringLiteral("人\r\n民"), QClipboard::Selection);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("人\r\n民"));
    text1_->setFocus();
    text1_->setText(QStringLiteral("中国ab"));
    QTest::keyClick(text1_, Qt::Key_Home);
    QTest::keyClick(text1_, Qt::Key_Right);
    QTest::keyClick(text1_, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text1_->text(), QStringLiteral("中人\r\n民国ab"));
    QTest::keyClick(text1_, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(text1_->text(), QStringLiteral("中人\r\n国ab"));
    QTest::keyClick(text1_, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(text1_->text(), QStringLiteral("中人\r\nab"));
  }

  void selectingInText1SetsThePrimarySelection() {
    text1_->setFocus();
    text1_->setText(QStringLiteral("中国abc"));
    QTest::keyClick(text1_, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(readByXclip("primary"), QStringLiteral("中国abc"));

    text1_->setText(QStringLiteral("ab 中国"));
    QTest::mouseDClick(text1_, Qt::LeftButton, {}, text1_->characterRect(0).center());
    QCOMPARE(text1_->selectedText(), QStringLiteral("ab"));
    QCOMPARE(readByXclip("primary"), QStringLiteral("ab"));
  }
};

QTEST_MAIN(X11SelectionTest)
#include "x11_selection_test.moc"
