// The Qt window as a person meets it, on the offscreen platform: layout, keyboard, focus and
// selection rules, the message boxes and ending the program.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>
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

// What a modal box showed before the helper closed it.
struct BoxSeen {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  QString copied;  // the clipboard after Ctrl+C, when asked for
};

// Waits for the next modal box, notes what it shows and closes it with Enter, as a person
// would. Ctrl+C first, on its button where the focus is, when `copy` is set.
void closeNextBox(BoxSeen* seen, bool copy = false, int triesLeft = 200) {
  // The timer fires inside the box's own event loop. The lambda copies its captures because
  // closeNextBox has returned long before it runs.
  QTimer::singleShot(10, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (triesLeft > 0) closeNextBox(seen, copy, triesLeft - 1);
      return;
    }
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->buttons = box->buttons().size();
    if (copy) {
      // The key goes to the button rather than to the box, since the button is where a person's
      // key press would arrive.
      QTest::keyClick(box->buttons().value(0), Qt::Key_C, Qt::ControlModifier);
      seen->copied = QGuiApplication::clipboard()->text();
    }
    // Everything has been noted by now. Enter ends the box's event loop, and the test continues
    // after the call that opened it.
    QTest::keyClick(box, Qt::Key_Return);
  });
}

// Runs `action` inside the application's event loop and tells whether the loop ended with
// status 0 because of it. The second timer only keeps a broken build from hanging the test.
bool endsTheProgram(const std::function<void()>& action) {
  QTimer::singleShot(0, action);
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  return QCoreApplication::exec() == 0;
}

}  // namespace

// QtTest calls init before and cleanup after every test row, and a slot ending in _data supplies
// the rows of the slot it is named after. So each row works on a new window with its counts at
// zero. A test usually shows the window, drives it through typeAndEnter, keys or clicks, and then
// compares the log in Text2, the counts in the title, the focus and the selection. Tests that open
// a message box arm closeNextBox first and call reactivateAfterBox before they look at the
// application's focus.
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

  // QApplication::focusWidget() is null while no window of the program is active, so tests that
  // compare it wait here first.
  void showWindow() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  // What a window manager does when a modal box closes; the offscreen platform does not.
  void reactivateAfterBox() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  // Chinese arrives as an input method commits it.
  static void type(QWidget* box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
  }
  // Selecting everything first makes `input` replace the earlier text instead of joining it. It
  // also overrides any selection made when the box received the focus.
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

  void windowIsFixedCentredAndCaptionedVelorin() {
    showWindow();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin"));
    if (window_->logicalDpiX() == 96) QCOMPARE(window_->size(), QSize(504, 312));
    // Equal minimum and maximum sizes are what keep a person from resizing the window, whatever
    // the resolution.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!window_->windowIcon().isNull());
    const QPoint centre = window_->screen()->availableGeometry().center();
    const QPoint windowCentre = window_->frameGeometry().center();
    // manhattanLength adds the horizontal and vertical distance. Two pixels are allowed because
    // the centre of an even-sized rectangle is rounded to a whole pixel.
    QVERIFY2((windowCentre - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())
                            .arg(centre.x())
                            .arg(centre.y())));
    // Text1 lies over its frame, not inside it, and is drawn above it.
    QWidget* frame1 = control("Frame1");
    // Qt paints siblings in the order of the parent's child list, later ones on top. If Frame1
    // came after Text1, it would cover the box.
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

  void startsEmptyWithTheCaretInText1() {
    showWindow();
    QCOMPARE(text1()->text(), QString());
    QCOMPARE(text2()->text(), std::u16string());
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(text1()->accessibleName(), QStringLiteral("请输入要查询区位码的汉字"));
    QCOMPARE(text2()->accessibleName(), QStringLiteral("查询结果"));
  }

  // The walk starts in Text1, where the focus is after showing, and the sixth Tab wraps back to
  // it. The buttons come in the order 1, 3, 4, 2, which is their order from left to right on the
  // window. Shift+Tab from Text1 then wraps the other way, to Command2.
  void tabWalksTheControlsInTabOrder() {
    showWindow();
    const QStringList order{"Text2", "Command1", "Command3", "Command4", "Command2", "Text1"};
    for (const QString& next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
  }

  void enterQueriesAndKeepsTheInputSelected() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    QCOMPARE(QString::fromStdU16String(text2()->text()), kZhongGuoLine);
    // The title counts queries and the hanzi found in them: here 1 and 2. The next query adds one
    // of each, giving 2 and 3.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin - 1次, 2个汉字"));
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(selectedIn1(), QStringLiteral("中国"));
    // Typing again replaces the input.
    type(text1(), QStringLiteral("啊"));
    QCOMPARE(text1()->text(), QStringLiteral("啊"));
    QTest::keyClick(text1(), Qt::Key_Enter);  // the keypad's Enter too
    // The newest line goes in front of the older ones.
    QCOMPARE(QString::fromStdU16String(text2()->text()), "啊:1601 \r\n" + kZhongGuoLine);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin - 2次, 3个汉字"));
  }

  // Enter keeps the focus in Text1, so only Query's own selection stands; a click moves the
  // focus to Start, and Query's return of the focus runs Text1's handler once more.
  void selectionAfterQueryDependsOnHowItStarted_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("withMouse");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("emptyMessage");
    QTest::newRow("Enter, leading spaces") << "  中国" << false << "  中国" << false;
    // Text1's handler selects as many characters as the trimmed text has, counted from the start.
    // Trimmed, the input has 2 characters, so the first two are selected, and those are the two
    // spaces.
    QTest::newRow("click, leading spaces") << "  中国" << true << "  " << false;
    // The trimmed length is again 2, but the characters at the start are now the hanzi, so just
    // the trailing space is left out.
    QTest::newRow("click, trailing space") << "中国 " << true << "中国" << false;
    QTest::newRow("Enter, only spaces") << "   " << false << "   " << true;
    // Spaces alone trim to length 0, so the handler selects nothing. After Enter the same input
    // stays selected whole, because the handler does not run.
    QTest::newRow("click, only spaces") << "   " << true << "" << true;
  }
  void selectionAfterQueryDependsOnHowItStarted() {
    QFETCH(QString, input);
    QFETCH(bool, withMouse);
    QFETCH(QString, selected);
    QFETCH(bool, emptyMessage);
    showWindow();
    text1()->setText(input);
    BoxSeen seen;
    if (emptyMessage) closeNextBox(&seen);
    if (withMouse) {
      QTest::mouseClick(button("Command1"), Qt::LeftButton);
    } else {
      QTest::keyClick(text1(), Qt::Key_Return);
    }
    QCOMPARE(seen.shown, emptyMessage);
    if (emptyMessage) {
      QCOMPARE(seen.title, QStringLiteral("Velorin"));
      QCOMPARE(seen.text, QStringLiteral("请先输入欲查询的汉字。"));
      QCOMPARE(seen.icon, QMessageBox::Information);
      QCOMPARE(seen.buttons, 1);
      // A query without input is not counted, so the title stays as it was at the start.
      QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin"));
    }
    // After a box the window is active again only once the platform says so; the focus
    // comes back with it, and that must not run Text1's handler again.
    if (emptyMessage) reactivateAfterBox();
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(selectedIn1(), selected);
    // selectionStart() is -1 when nothing is selected. Any selection expected here begins at the
    // first character.
    QCOMPARE(text1()->selectionStart(), selected.isEmpty() ? -1 : 0);
  }

  // Entering Text2 selects the line of the latest query alone. The older line below it stays
  // unselected, although both are in the box.
  void tabIntoText2SelectsTheNewestLineWithItsBreak() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    typeAndEnter(QStringLiteral("啊"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text2());
    QCOMPARE(selectedIn2(), QStringLiteral("啊:1601 \r\n"));
    // One hanzi, a colon, four digits and a space make 7 units, and CR LF adds 2.
    QCOMPARE(text2()->selectionLength(), 9u);
    QTest::keyClick(text2(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("啊:1601 \r\n"));

    // A query without entries leaves nothing to select.
    QTest::keyClick(text2(), Qt::Key_Backtab);
    typeAndEnter(QStringLiteral("abc 123"));
    // Text without any hanzi leaves both counts as they were.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin - 2次, 3个汉字"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(text2()->selectionLength(), 0u);
  }

  // A screen reader finds both boxes by their frames' captions and reads the results.
  void screenReadersReadTheBoxes() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(text1());
    QVERIFY(input != nullptr);
    QCOMPARE(input->text(QAccessible::Name), QStringLiteral("请输入要查询区位码的汉字"));
    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(text2());
    QVERIFY(results != nullptr);
    QCOMPARE(results->text(QAccessible::Name), QStringLiteral("查询结果"));
    QCOMPARE(results->role(), QAccessible::EditableText);
    // The role is editable text even though the box cannot be edited. The readOnly state is what
    // tells a screen reader the difference.
    QVERIFY(results->state().readOnly && results->state().multiLine);
    QAccessibleTextInterface* text = results->textInterface();
    QVERIFY(text != nullptr);
    // CR and LF count as two characters here, so offsets agree with those of the box's own text.
    QCOMPARE(text->characterCount(), 16);
    QCOMPARE(text->text(0, 16), kZhongGuoLine);
    QCOMPARE(text->selectionCount(), 1);
    // Starting from -1 makes the comparison with 0 fail if selection() leaves the values
    // untouched.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 16);
    QVERIFY(text->characterRect(0).isValid());
  }

  void tabIntoText2AfterClearSelectsNothing() {
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    // Alt+C presses Command3, which empties the log and returns the focus to Text1. The counts in
    // the title survive it.
    QTest::keyClick(text1(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(text2()->text(), std::u16string());
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velorin - 1次, 2个汉字"));
    QTest::keyClick(text1(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text2());
    // The 16 units of the cleared line must not be selected in a box that is now empty.
    QCOMPARE(text2()->selectionLength(), 0u);
  }

  // Enter presses the default button from the text boxes and whichever button has the focus.
  void enterPressesTheRightButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("expected");  // "query", "clear" or "about"
    QTest::newRow("Text1") << "Text1"
                           << "query";
    QTest::newRow("Text2") << "Text2"
                           << "query";
    QTest::newRow("Command1") << "Command1"
                              << "query";
    QTest::newRow("Command3") << "Command3"
                              << "clear";
    QTest::newRow("Command4") << "Command4"
                              << "about";
  }
  void enterPressesTheRightButton() {
    QFETCH(QString, focus);
    QFETCH(QString, expected);
    showWindow();
    // One line already in the log makes the three outcomes distinct: a query leaves two lines, a
    // clear none, and the about box the one that was there.
    typeAndEnter(QStringLiteral("中国"));
    QWidget* target = control(focus.toLatin1().constData());
    target->setFocus(Qt::TabFocusReason);
    BoxSeen seen;
    if (expected == "about") closeNextBox(&seen);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(seen.shown, expected == "about");
    if (seen.shown) reactivateAfterBox();
    // All three buttons give the focus back to Text1, wherever it was before.
    QCOMPARE(QApplication::focusWidget(), text1());
    const QString log = QString::fromStdU16String(text2()->text());
    // Text1 still holds the first input, so the second query adds the same line again.
    QCOMPARE(log, expected == "query"   ? kZhongGuoLine + kZhongGuoLine
                  : expected == "clear" ? QString()
                                        : kZhongGuoLine);
    // Two queries of two hanzi each give 2 and 4. Clearing removes the log but does not reset the
    // counts.
    QCOMPARE(window_->windowTitle(), expected == "query"
                                         ? QStringLiteral("Velorin - 2次, 4个汉字")
                                         : QStringLiteral("Velorin - 1次, 2个汉字"));
  }

  void accessKeysPressTheirButtonAtOnce() {
    showWindow();
    text1()->setText(QStringLiteral("中国"));
    QTest::keyClick(text1(), Qt::Key_S, Qt::AltModifier);
    // No waiting: the click has happened when the key has been handled.
    QCOMPARE(QString::fromStdU16String(text2()->text()), kZhongGuoLine);
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(selectedIn1(), QStringLiteral("中国"));

    BoxSeen seen;
    // Armed before Alt+A, because keyClick returns only after the box has closed.
    closeNextBox(&seen);
    QTest::keyClick(text1(), Qt::Key_A, Qt::AltModifier);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("关于 Velorin"));

    reactivateAfterBox();
    QTest::keyClick(text1(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(text2()->text(), std::u16string());
  }

  void aboutShowsFiveLinesAndCopiesWithCtrlC() {
    showWindow();
    // The leading space makes the selection at the end of the test telling: the whole input has 3
    // characters, the trimmed one 2.
    text1()->setText(QStringLiteral(" 中国"));
    BoxSeen seen;
    closeNextBox(&seen, true);
    QTest::mouseClick(button("Command4"), Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("关于 Velorin"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, 1);
    // The second line is empty and split() keeps it, so the blank line counts among the five.
    const QStringList lines = seen.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Velorin"));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2],
             QStringLiteral("这是一个免费软件, 用以查询输入汉字的GB2312-80国标汉字区位码。"));
    QCOMPARE(lines[3], QStringLiteral("版本: 1.0.1"));
    QVERIFY(!lines[4].isEmpty());
    // The box shows plain LF line ends. The CR LF pairs checked below appear only in the copied
    // text.
    QVERIFY(!seen.text.contains(QLatin1Char('\r')));
    // Copied as on Windows: title, text with CR LF, the button, between rules.
    QVERIFY2(seen.copied.contains(QStringLiteral("\r\n关于 Velorin\r\n")), qPrintable(seen.copied));
    QVERIFY2(seen.copied.contains(QStringLiteral("Velorin\r\n\r\n这是一个免费软件")),
             qPrintable(seen.copied));
    QVERIFY(seen.copied.contains(QStringLiteral("版本: 1.0.1\r\n")));
    // Back in Text1 from the button: its handler selected the trimmed length once more.
    reactivateAfterBox();
    QCOMPARE(QApplication::focusWidget(), text1());
    // The trimmed length 2, counted from the start of the untrimmed input, covers the space and
    // the first hanzi.
    QCOMPARE(selectedIn1(), QStringLiteral(" 中"));
  }

  // The operation runs the handler only for a box that did not have the focus, and at once,
  // whether or not the window is active.
  void setFocusRunsTheHandlerOnlyWhenTheFocusMoves_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("active window") << true;
    QTest::newRow("window not shown") << false;
  }
  void setFocusRunsTheHandlerOnlyWhenTheFocusMoves() {
    QFETCH(bool, shown);
    if (shown) showWindow();
    text1()->setText(QStringLiteral("  ab"));
    // The focus has to be elsewhere first, or the setFocus below would move nothing and the
    // handler would not run.
    button("Command3")->setFocus(Qt::OtherFocusReason);
    window_->setFocus(TextBox::Text1);
    // The window's own focusWidget() is compared because the application's is null in the row
    // where the window is not shown.
    QCOMPARE(window_->focusWidget(), text1());
    QCOMPARE(selectedIn1(), QStringLiteral("  "));

    // Start 1 and length 3 cover the second space and both letters. Had the handler run again, it
    // would have selected the two leading spaces instead.
    text1()->setSelection(1, 3);
    window_->setFocus(TextBox::Text1);  // already there
    QCOMPARE(selectedIn1(), QStringLiteral(" ab"));
  }

  void reactivatingTheWindowRunsNoHandler() {
    showWindow();
    // The trailing space shows whether the handler ran: it would shrink the selection to the two
    // hanzi, while the full selection has three characters.
    text1()->setText(QStringLiteral("中国 "));
    text1()->selectAll();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(window_.get());
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(selectedIn1(), QStringLiteral("中国 "));
  }

  void text1TakesMoreThan32767Characters() {
    showWindow();
    // 32767 is the default limit of a QLineEdit. 40000 characters go past it by pasting, and the
    // one typed afterwards shows that typing is not stopped there either.
    const QString longInput(40000, QChar(u'中'));
    QGuiApplication::clipboard()->setText(longInput);
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text1()->text().size(), longInput.size());
    type(text1(), QStringLiteral("国"));
    QCOMPARE(text1()->text().size(), longInput.size() + 1);
  }

  void waysToEndTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in Text1") << "Esc Text1";
    QTest::newRow("Esc in Text2") << "Esc Text2";
    QTest::newRow("Esc on Start") << "Esc Command1";
    QTest::newRow("Alt+X") << "Alt+X";
    QTest::newRow("click on Exit") << "click";
    QTest::newRow("Enter on Exit") << "Enter";
    QTest::newRow("closing the window") << "close";
  }
  void waysToEndTheProgram() {
    QFETCH(QString, how);
    showWindow();
    typeAndEnter(QStringLiteral("中国"));
    // Capturing by reference is sound because endsTheProgram returns after the loop has ended,
    // while `how` still exists.
    const bool ended = endsTheProgram([&] {
      if (how.startsWith("Esc ")) {
        // mid(4) drops the four characters "Esc " and leaves the name of the control that gets the
        // focus.
        QWidget* target = control(how.mid(4).toLatin1().constData());
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Escape);
      } else if (how == "Alt+X") {
        QTest::keyClick(text1(), Qt::Key_X, Qt::AltModifier);
      } else if (how == "click") {
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
      } else if (how == "Enter") {
        button("Command2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button("Command2"), Qt::Key_Return);
      } else {
        window_->close();
      }
    });
    QVERIFY(ended);
  }
};

// The macro supplies main() with a QApplication, which must exist before any widget. The moc file
// is included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
