// The results box: its text kept as wrapped lines, selections counted in UTF-16 units with
// CR LF as two, and what the keyboard and the mouse do in it.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "tests/support/cluster_cases.h"
#include "window/qt/results_box.h"

using velorin::qt::ResultsBox;

namespace {

// A parent that notes the keys its child passed on.
class KeySink : public QWidget {
 public:
  // In the order the keys arrived, so a test can compare the whole list and catch an extra key as
  // well as a missing one.
  QList<int> keys;

 protected:
  // Qt hands a key press that the focused child ignores to its parent, which is how keys get here.
  // QTest sends a press of its own for each modifier, such as Key_Control before Key_C, so the
  // modifiers are filtered out to keep them from appearing as passed-on keys. The base class is
  // not called, so the event goes no further.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) keys.append(key);
  }
};

// QCOMPARE prints a QString readably when it fails, so UTF-16 text is converted before it is
// compared.
QString qs(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

}  // namespace

class ResultsBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // One line of 40 repeats of 14 units, 560 in all, is far too wide for the box, so it has to wrap
  // many times before its CR LF.
  void longLinesWrapWithinTheWidthAtEntries() {
    ResultsBox view;
    view.resize(240, 120);
    view.show();
    const QString line = QString("中:5448 国:2590 ").repeated(40) + "\r\n";
    view.setText(line.toStdU16String());
    QVERIFY(view.rowCount() > 5);
    const QFontMetricsF metrics(view.font());
    // The last row is left out, since it ends with the text and not at a wrapping point. Adding 1
    // to r, instead of taking 1 from the unsigned row count, keeps the bound from wrapping round
    // at zero rows.
    for (std::size_t r = 0; r + 1 < view.rowCount(); ++r) {
      const QString row = qs(std::u16string(view.rowAt(r).text));
      // Spaces may hang over the edge; the characters may not.
      QVERIFY2(metrics.horizontalAdvance(row.trimmed()) <= view.viewport()->width(),
               qPrintable(row));
      // A row that ends in a space was broken after an entry. A break inside "中:5448" would leave
      // a digit, a colon or a hanzi at the end.
      QVERIFY2(row.endsWith(u' '), qPrintable("row " + QString::number(r) + " is '" + row + "'"));
    }
  }

  // What the keys select and copy is the contract's; here, what the widget passes on: Enter
  // and Esc are the window's, and nothing typed changes the text.
  void enterAndEscAreTheWindowsAndTypingChangesNothing() {
    KeySink window;
    auto* view = new ResultsBox(&window);
    view->setGeometry(0, 0, 300, 150);
    window.resize(300, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    view->setText(u"啊:1601 \r\n中:5448 国:2590 \r\n");

    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(window.keys, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
    QTest::keyClicks(view, QStringLiteral("x"));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(qs(view->text()), QStringLiteral("啊:1601 \r\n中:5448 国:2590 \r\n"));
  }

  // A character whose vowel sign only Qt's own text engine knows to be part of it (the
  // clusters every engine knows are the contract's).
  void leftAndRightStepOverTheEnginesClusterWhole() {
    ResultsBox view;
    view.resize(300, 150);
    view.show();
    const std::u16string& cluster = velorin::testing::kEngineCluster;
    view.setText(u"a" + cluster + u":0000 \r\n");
    const std::size_t after = 1 + cluster.size();
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(view.caretPosition(), after);
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.caretPosition(), 1u);
  }

  // Held above the box, the button keeps scrolling up and selecting; released, it stops.
  void aDragHeldAboveTheBoxScrollsOn() {
    ResultsBox view;
    view.resize(300, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    std::u16string log;
    // Two hundred short lines fill many times the height of the box, which leaves plenty of room
    // to scroll up from the end.
    for (int i = 0; i < 200; ++i) log += u"中:5448 \r\n";
    view.setText(log);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    const std::size_t bottom = view.model().firstVisibleRow();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // The mouse moves just once. The scrolling that follows must therefore come from the box
    // itself while the event loop runs, not from further mouse events.
    QTest::mouseMove(view.viewport(), QPoint(20, -10));
    // Polls with the event loop running until the top row is at least four above where it started,
    // which takes more than a single step of one row.
    QTRY_VERIFY(view.model().firstVisibleRow() + 3 < bottom);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(20, -10));
    const std::size_t released = view.model().firstVisibleRow();
    QVERIFY(view.selectionLength() > 0);
    // Waits with the event loop running, so that a scroll still going after the release would have
    // time to show.
    QTest::qWait(200);
    QCOMPARE(view.model().firstVisibleRow(), released);
  }

  // A screen reader moves through the results by entry, line and the whole text.
  void screenReadersReadByEntriesAndLines() {
    ResultsBox view;
    view.resize(300, 150);
    view.show();
    view.setText(u"中:5448 国:2590 \r\n啊:1601 \r\n");
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible != nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    int start = -1;
    int end = -1;
    // The text has "中:5448 " at 0 to 6, "国:2590 " at 7 to 13, CR LF at 14 and 15, and the second
    // line from 16 to 24. Offset 9 is the first digit of the second entry; the word returned is
    // that entry with its space, and the end, 14, is one past it.
    QCOMPARE(text->textAtOffset(9, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("国:2590 "));
    QCOMPARE(start, 7);
    QCOMPARE(end, 14);
    QCOMPARE(text->textAtOffset(17, QAccessible::ParagraphBoundary, &start, &end),
             QStringLiteral("啊:1601 \r\n"));
    QCOMPARE(start, 16);
    QCOMPARE(text->textBeforeOffset(17, QAccessible::ParagraphBoundary, &start, &end),
             QStringLiteral("中:5448 国:2590 \r\n"));
    // A sentence is taken as a line here: from offset 3 in the first line, the next one is the
    // whole second line.
    QCOMPARE(text->textAfterOffset(3, QAccessible::SentenceBoundary, &start, &end),
             QStringLiteral("啊:1601 \r\n"));
    // Nothing follows the last line, so the answer is empty and its start is the length of the
    // text, 25.
    QCOMPARE(text->textAfterOffset(17, QAccessible::ParagraphBoundary, &start, &end), QString());
    QCOMPARE(start, 25);
    QCOMPARE(text->textAtOffset(4, QAccessible::NoBoundary, &start, &end),
             QStringLiteral("中:5448 国:2590 \r\n啊:1601 \r\n"));
  }

  // The menu key opens the menu at the caret, not where Qt puts a box's keyboard menu event.
  void theMenuKeyOpensTheMenuAtTheCaret() {
    ResultsBox view;
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setText(u"中:5448 国:2590 \r\n啊:1601 \r\n");
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right);
    const QRect caret = view.characterRect(view.caretPosition());
    QVERIFY(!caret.isNull());
    const QPoint expected = view.surface()->mapToGlobal(caret.center());
    QPoint shownAt(-1000, -1000);
    QTimer::singleShot(50, [&] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        shownAt = menu->pos();
        menu->close();
      }
    });
    const QPoint middle = view.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, view.mapToGlobal(middle));
    QApplication::sendEvent(&view, &event);
    QVERIFY2((shownAt - expected).manhattanLength() <= caret.height(),
             qPrintable(QStringLiteral("menu at %1,%2, caret at %3,%4")
                            .arg(shownAt.x())
                            .arg(shownAt.y())
                            .arg(expected.x())
                            .arg(expected.y())));
  }

  // Read-only: nothing dragged in is taken.
  void refusesADrop() {
    ResultsBox view;
    view.resize(300, 150);
    view.show();
    view.setText(u"啊:1601 \r\n");
    // The events keep a pointer to this data and do not own it, so it is declared before them and
    // outlives both.
    QMimeData dragged;
    dragged.setText(QStringLiteral("中国"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    // Qt would not deliver a drop after a refused drag, so it is sent directly to check that the
    // text holds even then.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(qs(view.text()), QStringLiteral("啊:1601 \r\n"));
  }

  void onlyTheVisibleRowsAreScrolledThrough() {
    ResultsBox view;
    view.resize(300, 100);
    view.show();
    std::u16string log;
    for (int i = 0; i < 200; ++i) log += u"中:5448 \r\n";
    view.setText(log);
    QScrollBar* bar = view.verticalScrollBar();
    // The scroll bar counts rows, not pixels, so its maximum is the number of rows less the page
    // that is in view.
    QVERIFY(bar->maximum() > 150);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    // The bar stands at its maximum just before this, so 0 shows that adding text on top brings
    // the new line into view.
    view.prependText(u"啊:1601 \r\n");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), static_cast<int>(view.rowCount()) - bar->pageStep());

    // The wheel over the text scrolls it, as over the scroll bar.
    const QPointF at(10, 10);
    // An angle of -120 is one notch towards the user, which scrolls down. The pixel distance is
    // left empty, as with an ordinary mouse wheel.
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(bar->value() > 0);
    QCOMPARE(view.model().firstVisibleRow(), static_cast<std::size_t>(bar->value()));
  }
};

// Makes the QApplication that widgets need and runs the slots. The .moc include has to follow
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(ResultsBoxTest)
#include "results_box_test.moc"
