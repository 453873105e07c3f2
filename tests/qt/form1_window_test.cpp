// What only the Qt window shows, on the offscreen platform: its layout in pixels, its fonts,
// the caret's blink, the selection of an inactive window, Linux's clipboard, what screen
// readers read, and the message box's copy. The window's behaviour that both front ends
// share is the window contract's (window_contract_test.cpp).
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "window/qt/form1_window.h"
#include "window/qt/input_box.h"
#include "window/qt/results_box.h"

using velorin::TextBox;
using velorin::qt::Form1Window;
using velorin::qt::InputBox;
using velorin::qt::ResultsBox;

namespace {

// Each entry is one hanzi, a colon, four digits and a space, 7 UTF-16 units, so two entries make
// 14 and the CR LF brings the line to 16. The screen reader test counts on that length.
const QString kZhongGuoLine = QStringLiteral("中:5448 国:2590 \r\n");

// Waits for the next modal box, presses Ctrl+C on its button where the focus is, notes what
// the clipboard then holds and closes the box with Enter, as a person would.
void copyAndCloseNextBox(bool* shown, QString* copied, int triesLeft = 200) {
  QTimer::singleShot(10, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (triesLeft > 0) copyAndCloseNextBox(shown, copied, triesLeft - 1);
      return;
    }
    *shown = true;
    QTest::keyClick(box->buttons().value(0), Qt::Key_C, Qt::ControlModifier);
    *copied = QGuiApplication::clipboard()->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
}

}  // namespace

class Form1WindowTest : public QObject {
  Q_OBJECT

 private:
  // Set from init to cleanup. The control pointers handed out below belong to this window and die
  // with it.
  std::unique_ptr<Form1Window> window_;

  template <typename T = QWidget>
  T* control(const char* name) const {
    T* found = window_->findChild<T*>(QLatin1String(name));
    if (found == nullptr) qFatal("no control named %s", name);
    return found;
  }
  InputBox* text1() const { return control<InputBox>("Text1"); }
  ResultsBox* text2() const { return control<ResultsBox>("Text2"); }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QString selectedIn1() const { return text1()->selectedText(); }
  QString selectedIn2() const { return QString::fromStdU16String(text2()->selectedText()); }

  void showWindow() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  // A row for each text box, by name.
  static void eachBox() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Text1") << "Text1";
    QTest::newRow("Text2") << "Text2";
  }
  // Chinese arrives as an input method commits it.
  static void type(QWidget* box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
  }
  void typeAndEnter(const QString& input) {
    text1()->setFocus(Qt::TabFocusReason);
    text1()->selectAll();
    type(text1(), input);
    QTest::keyClick(text1(), Qt::Key_Return);
  }

 private slots:
  void init() {
    // The clipboard belongs to the application, not to the window, so it would carry text from one
    // test into the next.
    QGuiApplication::clipboard()->clear();
    window_ = std::make_unique<Form1Window>();
  }
  void cleanup() { window_.reset(); }

  // Geometry is relative to the parent named in the row. Text2 at (7, 16) inside Frame2 at (8, 72)
  // therefore lies at (15, 88) in the window, level with the left edge of Text1 at 15.
  void controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");  // logical pixels at 96 dpi
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("Frame1") << "Frame1"
                            << "Form1" << QRect(8, 8, 489, 57) << "请输入要查询区位码的汉字"
                            << "";
    QTest::newRow("Text1") << "Text1"
                           << "Form1" << QRect(15, 29, 475, 24) << ""
                           << "输入欲查询区位码的汉字, 可以连续输入多个";
    QTest::newRow("Frame2") << "Frame2"
                            << "Form1" << QRect(8, 72, 489, 201) << "查询结果"
                            << "";
    QTest::newRow("Text2") << "Text2"
                           << "Frame2" << QRect(7, 16, 475, 177) << ""
                           << "显示查询结果, 最后查询的结果显示在最上面";
    QTest::newRow("Command1") << "Command1"
                              << "Form1" << QRect(40, 282, 100, 23) << "开始(&S)"
                              << "开始查询";
    QTest::newRow("Command3") << "Command3"
                              << "Form1" << QRect(149, 282, 100, 23) << "清除结果(&C)"
                              << "清除查询结果";
    QTest::newRow("Command4") << "Command4"
                              << "Form1" << QRect(259, 282, 100, 23) << "说明(&A)..."
                              << "";
    QTest::newRow("Command2") << "Command2"
                              << "Form1" << QRect(368, 282, 100, 23) << "退出(&X)"
                              << "退出查询";
  }
  void controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    // On another resolution the layout gives other pixel values, so the row is skipped rather than
    // failed.
    if (window_->logicalDpiX() != 96) QSKIP("the expected pixels are those of 96 dpi");
    QWidget* widget = control(name.toLatin1().constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->toolTip(), tooltip);
    // Just group boxes and push buttons have a caption to compare. For Text1 and Text2 the caption
    // column is a filler and is not checked.
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) QCOMPARE(frame->title(), caption);
    if (auto* pushButton = qobject_cast<QPushButton*>(widget))
      QCOMPARE(pushButton->text(), caption);
  }

  void windowIsFixedAndCentredWithItsIcon() {
    showWindow();
    if (window_->logicalDpiX() == 96) QCOMPARE(window_->size(), QSize(504, 312));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!window_->windowIcon().isNull());
    const QPoint centre = window_->screen()->availableGeometry().center();
    const QPoint windowCentre = window_->frameGeometry().center();
    QVERIFY2((windowCentre - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())
                            .arg(centre.x())
                            .arg(centre.y())));
    // Text1 lies over its frame, not inside it, and is drawn above it.
    QWidget* frame1 = control("Frame1");
    QVERIFY(window_->children().indexOf(text1()) > window_->children().indexOf(frame1));
  }

  void textBoxesUseSongTypeAndTheRestTheDefaultFont() {
    for (QWidget* box : {static_cast<QWidget*>(text1()), static_cast<QWidget*>(text2())}) {
      const QFont font = box->font();
      // This is the family asked for. QFontInfo further down tells which face the system really
      // found for it.
      QCOMPARE(font.families().value(0), QStringLiteral("SimSun"));
      QCOMPARE(font.pointSize(), 12);
      QCOMPARE(font.weight(), QFont::Normal);
      QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
      // Where SimSun is missing the Song-style face stands in, never a face without hanzi.
      const QString shown = QFontInfo(font).family();
      QVERIFY2(shown == QStringLiteral("SimSun") || shown == QStringLiteral("Noto Serif CJK SC"),
               qPrintable(shown));
    }
    // QApplication::font(widget) is the default for that kind of widget, so equality holds as long
    // as the window gives these controls no font of their own.
    QCOMPARE(button("Command1")->font(), QApplication::font(button("Command1")));
    QCOMPARE(control("Frame1")->font(), QApplication::font(control("Frame1")));
  }

  // A Linux clipboard holds LF: a paste into an editor would show the CR.
  void copiedResultLinesEndInLf() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    typeAndEnter(QStringLiteral("啊"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(selectedIn2(), QStringLiteral("啊:1601 \r\n"));
    QTest::keyClick(text2(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("啊:1601 \n"));
  }

  // Tab shows the newest line even after the user scrolled Text2 down to older ones.
  void tabIntoText2AfterScrollingShowsTheNewestLine() {
    showWindow();
    for (int i = 0; i < 30; ++i) typeAndEnter(QStringLiteral("中国"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QTest::keyClick(text2(), Qt::Key_End, Qt::ControlModifier);
    QScrollBar* bar = text2()->verticalScrollBar();
    QVERIFY(bar->value() > 0);
    QVERIFY(text2()->characterRect(0).isNull());
    QTest::keyClick(text2(), Qt::Key_Backtab);
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(selectedIn2(), kZhongGuoLine);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!text2()->characterRect(0).isNull());
  }

  // The caret of either box blinks at the platform's rate while the box has the focus.
  void bothCaretsBlink_data() { eachBox(); }
  void bothCaretsBlink() {
    QFETCH(QString, name);
    if (QGuiApplication::styleHints()->cursorFlashTime() <= 0)
      QSKIP("the platform's caret does not blink");
    showWindow();
    auto* box = control<velorin::qt::BoxWidget>(name.toLatin1().constData());
    box->setFocus(Qt::TabFocusReason);
    const QRect caret = box->characterRect(box->caretPosition());
    QVERIFY(!caret.isNull());
    const QPoint at(caret.left(), caret.center().y());
    const QColor ink = box->palette().color(QPalette::Text);
    bool shown = false;
    bool hidden = false;
    for (int i = 0; i < 60 && !(shown && hidden); ++i) {
      const QColor pixel = box->surface()->grab().toImage().pixelColor(at);
      (pixel == ink ? shown : hidden) = true;
      QTest::qWait(50);
    }
    QVERIFY2(shown && hidden,
             qPrintable(QStringLiteral("shown %1, hidden %2").arg(shown).arg(hidden)));
  }

  // On Linux a box keeps its selection in sight while its window is inactive, in the
  // palette's inactive colours; moving the focus to another control hides it, as before.
  void selectionStaysInSightWhileTheWindowIsInactive_data() { eachBox(); }
  void selectionStaysInSightWhileTheWindowIsInactive() {
    QFETCH(QString, name);
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    auto* box = control<velorin::qt::BoxWidget>(name.toLatin1().constData());
    box->setFocus(Qt::TabFocusReason);
    box->select(0, 2);
    const QPoint inSelection = box->characterRect(0).topLeft() + QPoint(1, 1);  // no ink
    const auto highlighted = [&](QPalette::ColorGroup group) {
      return box->surface()->grab().toImage().pixelColor(inSelection) ==
             box->palette().color(group, QPalette::Highlight);
    };
    QVERIFY(highlighted(QPalette::Active));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(!window_->isActiveWindow());
    QVERIFY(highlighted(QPalette::Inactive));
    QApplication::setActiveWindow(window_.get());
    button("Command1")->setFocus(Qt::TabFocusReason);
    QVERIFY(!highlighted(QPalette::Active));
  }

  // A screen reader finds both boxes by their frames' captions and reads the results.
  void screenReadersReadTheBoxes() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(text1()->accessibleName(), QStringLiteral("请输入要查询区位码的汉字"));
    QCOMPARE(text2()->accessibleName(), QStringLiteral("查询结果"));
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(text1());
    QVERIFY(input != nullptr);
    QCOMPARE(input->text(QAccessible::Name), QStringLiteral("请输入要查询区位码的汉字"));
    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(text2());
    QVERIFY(results != nullptr);
    QCOMPARE(results->text(QAccessible::Name), QStringLiteral("查询结果"));
    QCOMPARE(results->role(), QAccessible::EditableText);
    QVERIFY(results->state().readOnly && results->state().multiLine);
    QAccessibleTextInterface* text = results->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 16);
    QCOMPARE(text->text(0, 16), kZhongGuoLine);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 16);
    QVERIFY(text->characterRect(0).isValid());
  }

  // Ctrl+C copies a box as Windows' own message box does: title, text with CR LF, the
  // button, between rules.
  void aboutCopiesItselfWithCtrlCAsWindowsDoes() {
    showWindow();
    bool shown = false;
    QString copied;
    copyAndCloseNextBox(&shown, &copied);
    QTest::mouseClick(button("Command4"), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY2(copied.contains(QStringLiteral("\r\n关于 Velorin\r\n")), qPrintable(copied));
    QVERIFY2(copied.contains(QStringLiteral("Velorin\r\n\r\n这是一个免费软件")),
             qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("版本: 1.0.1\r\n")));
  }

  // The operation runs the handler only for a box that did not have the focus, and at once,
  // also while the window is not shown: such a window only notes the new focus child, and
  // Qt's focus event would come with a later activation, too late and for the wrong reason.
  void setFocusRunsTheHandlerAtOnceInAWindowNotShown() {
    text1()->setText(QStringLiteral("  ab"));
    button("Command3")->setFocus(Qt::OtherFocusReason);
    window_->setFocus(TextBox::Text1);
    QCOMPARE(window_->focusWidget(), text1());
    QCOMPARE(selectedIn1(), QStringLiteral("  "));

    text1()->setSelection(1, 3);
    window_->setFocus(TextBox::Text1);  // already there
    QCOMPARE(selectedIn1(), QStringLiteral(" ab"));
  }
};

// The macro supplies main() with a QApplication, which must exist before any widget. The moc file
// is included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
