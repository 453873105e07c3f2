// The results box: its text kept as wrapped lines, selections counted in UTF-16 units with
// CR LF as two, and what the keyboard and the mouse do in it.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QtTest>
#include <string>
#include <vector>

#include "window/qt/results_view.h"

using velorin::qt::ResultsView;

namespace {

// The steps that built a text, each put in front of what was there ("=" sets the text).
using Steps = std::vector<std::u16string>;

// Works out by plain string joining what the view should hold, independently of how the view
// stores it. The steps {"=a\r\nb", "p\r\nq", "x"} give "a\r\nb", then "p\r\nqa\r\nb", then
// "xp\r\nqa\r\nb". No steps give an empty text.
std::u16string expectedText(const Steps& steps) {
  std::u16string text;
  for (const std::u16string& step : steps) {
    // The mark is the first unit alone, so a step that is to be put in front cannot itself begin
    // with "=". Setting drops whatever earlier steps built.
    if (step.starts_with(u'=')) {
      text = step.substr(1);
    } else {
      text = step + text;
    }
  }
  return text;
}

// A parent that notes the keys its child passed on.
class KeySink : public QWidget {
 public:
  // Compared as a whole list, so order and extra keys count too.
  QList<int> keys;

 protected:
  // Receives what the view ignored, as Qt passes an unaccepted key press on to the parent.
  // Modifier presses, which QTest sends as separate events, are left out so that the list holds
  // just the keys a test asked for.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) keys.append(key);
  }
};

QString qs(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

}  // namespace

// QtTest keeps the column values in QVariants, so addColumn<Steps> and QFETCH need the type
// declared to Qt. The macro specialises a Qt template and therefore has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Steps)

class ResultsViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows aim at the seams between steps. In "into an unbroken top" the prepended "q" has to
  // join the line that began with "a". In "CR LF split over two steps" the text "\nz" gets "y\r"
  // in front, so that "y\r\nz" has one line break made of two halves.
  void textSurvivesEveryWayOfBuildingIt_data() {
    QTest::addColumn<Steps>("steps");
    QTest::newRow("empty") << Steps{};
    QTest::newRow("result lines") << Steps{u"中:5448 国:2590 \r\n", u"啊:1601 \r\n"};
    QTest::newRow("into an unbroken top") << Steps{u"=a\r\nb", u"p\r\nq", u"x"};
    QTest::newRow("lone LF and CR") << Steps{u"=a\rb\nc", u"\n", u"d\r"};
    QTest::newRow("CR LF split over two steps") << Steps{u"=\nz", u"y\r"};
    QTest::newRow("set after prepends") << Steps{u"a\r\n", u"b\r\n", u"=c\r\n", u"d\r\n"};
    QTest::newRow("surrogate pair") << Steps{u"𠀀:0000 \r\n", u"中\r\n"};
  }
  // Runs the same steps through the view and through expectedText(), then compares the whole text
  // and its selections.
  void textSurvivesEveryWayOfBuildingIt() {
    QFETCH(Steps, steps);
    ResultsView view;
    view.resize(200, 100);
    view.show();
    for (const std::u16string& step : steps) {
      if (step.starts_with(u'=')) {
        // The "=" is cut off through a view of the step, which avoids copying the text.
        view.setText(std::u16string_view(step).substr(1));
      } else {
        view.prependText(step);
      }
    }
    const std::u16string text = expectedText(steps);
    QCOMPARE(qs(view.text()), qs(text));
    // Every piece of it, as a selection would copy it.
    for (std::size_t start = 0; start <= text.size(); ++start) {
      // Lengths go one unit past the end. With a text of 3 units, start 2 is tried with lengths 0,
      // 1 and 2, and the last must be cut to 1, as substr() does. The number of pairs grows with
      // the square of the length, so the texts are kept short.
      for (std::size_t length = 0; start + length <= text.size() + 1; ++length) {
        // Some of these selections begin or end between CR and LF, or in the middle of a surrogate
        // pair. The units asked for must come back as they are, not rounded to whole characters.
        view.setSelection(start, length);
        QCOMPARE(qs(view.selectedText()), qs(text.substr(start, length)));
      }
    }
  }

  // Rows in order make up the text: each row is the next piece, and only line breaks lie
  // between a line's last row and the next row.
  void rowsMakeUpTheTextInOrder_data() {
    // The rows cover an empty line, a lone LF, a last line without a break, entries that wrap at
    // spaces, and hanzi that offer no space to wrap at.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("short lines") << "中:5448 \r\n\r\nab\ncd" << 300;
    QTest::newRow("wrapped entries")
        << QString("中:5448 国:2590 ").repeated(30) + "\r\n啊:1601 \r\n"
        << 200;
    QTest::newRow("hanzi without spaces") << QString(300, QChar(u'国')) + "\r\n" << 150;
    QTest::newRow("narrower than a character") << "中国" << 1;
  }
  // Walks the rows with expectedStart as the place where the next one must begin. In "中:5448
  // \r\n\r\nab\ncd" the rows start at 0, 9, 11 and 14, and the walk ends at 16, the length of the
  // text.
  void rowsMakeUpTheTextInOrder() {
    QFETCH(QString, text);
    QFETCH(int, width);
    ResultsView view;
    // The width in the data is not the widget's own, which is 40 pixels more.
    view.resize(width + 40, 120);
    view.show();
    view.setText(text.toStdU16String());
    const std::u16string all = text.toStdU16String();
    std::size_t expectedStart = 0;
    QVERIFY(view.rowCount() >= 1);
    for (std::size_t r = 0; r < view.rowCount(); ++r) {
      const auto row = view.rowAt(r);
      QCOMPARE(row.start, expectedStart);
      QCOMPARE(qs(std::u16string(row.text)), qs(all.substr(row.start, row.text.size())));
      // An empty row is allowed for an empty line but not as a piece of a wrapped one, where it
      // would mean that wrapping took no text.
      QVERIFY(!row.text.empty() || row.endsLine);
      expectedStart = row.start + row.text.size();
      // A row that was merely wrapped is followed directly by the next, with no unit between them.
      // Just the last row of a line may have a break to step over.
      if (row.endsLine) {
        // CR LF is tried first so that both its units are skipped together. The last line may have
        // no break after it, in which case neither branch applies and the position stays.
        if (all.compare(expectedStart, 2, u"\r\n") == 0) {
          expectedStart += 2;
        } else if (expectedStart < all.size() && all[expectedStart] == u'\n') {
          expectedStart += 1;
        }
      }
    }
    // Catches text lost at the end, which the checks inside the loop cannot see.
    QCOMPARE(expectedStart, all.size());
  }

  // The 40 repeats of two entries form a single line, so the rows before the last all come from
  // wrapping.
  void longLinesWrapWithinTheWidthAtEntries() {
    ResultsView view;
    view.resize(240, 120);
    view.show();
    const QString line = QString("中:5448 国:2590 ").repeated(40) + "\r\n";
    view.setText(line.toStdU16String());
    QVERIFY(view.rowCount() > 5);
    const QFontMetricsF metrics(view.font());
    // The final row is skipped because it ends with the text, not at a place chosen for wrapping.
    for (std::size_t r = 0; r + 1 < view.rowCount(); ++r) {
      const QString row = qs(std::u16string(view.rowAt(r).text));
      // Spaces may hang over the edge; the characters may not.
      QVERIFY2(metrics.horizontalAdvance(row.trimmed()) <= view.viewport()->width(),
               qPrintable(row));
      // Shows that the break came after an entry's space and not between its hanzi and its code.
      QVERIFY2(row.endsWith(u' '), qPrintable("row " + QString::number(r) + " is '" + row + "'"));
    }
  }

  // The view is never shown or resized here, so selecting by position has to work without either.
  void programSelectionCountsCrLfAsTwoAndStopsAtTheEnd() {
    ResultsView view;
    view.setText(u"啊:1601 \r\n中:5448 国:2590 \r\n");
    view.setSelection(0, 9);
    QCOMPARE(qs(view.selectedText()), QStringLiteral("啊:1601 \r\n"));
    // The end is cut to the text's 25 units, which leaves 25 - 9 = 16 selected.
    view.setSelection(9, 1000);
    QCOMPARE(qs(view.selectedText()), QStringLiteral("中:5448 国:2590 \r\n"));
    QCOMPARE(view.selectionLength(), 16u);
    // A start beyond the text is moved to its end, and the length then becomes 0.
    view.setSelection(1000, 5);
    QCOMPARE(view.selectionStart(), 25u);
    QCOMPARE(view.selectionLength(), 0u);
    // A new line on top puts the caret home, as replacing an edit box's text does.
    view.prependText(u"a\r\n");
    QCOMPARE(view.selectionLength(), 0u);
    // The caret was at 25 before the prepend. Keeping its place in the text would have moved it to
    // 28, so 0 shows that it was reset.
    QCOMPARE(view.caretPosition(), 0u);
  }

  // One running sequence: each key acts on the caret and anchor left by the one before. In the
  // text CR LF sits at 7 and 8, the second line begins at 9, and the whole is 25 units long.
  void keyboardSelectsAndCopies() {
    KeySink window;
    auto* view = new ResultsView(&window);
    view->setGeometry(0, 0, 300, 150);
    window.resize(300, 150);
    window.show();
    // Has to succeed before setFocus(), since focus takes effect just in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    view->setText(u"啊:1601 \r\n中:5448 国:2590 \r\n");
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(qs(view->selectedText()), QStringLiteral("啊:1601 "));
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);  // over the line break at once
    QCOMPARE(qs(view->selectedText()), QStringLiteral("啊:1601 \r\n"));
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(qs(view->selectedText()), QStringLiteral("啊:1601 "));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view->selectionStart(), 0u);
    // Where Down lands within the second row depends on the font, so the length is given a lower
    // bound and not an exact value.
    QVERIFY(view->selectionLength() > 9u);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The copy is compared with the selection unchanged, so CR LF reaches the clipboard as it
    // stands in the text.
    QCOMPARE(QGuiApplication::clipboard()->text(), qs(view->selectedText()));
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\n")));

    // Units 0 to 24, the last CR LF included.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->selectionLength(), 25u);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->selectionLength(), 0u);
    QCOMPARE(view->caretPosition(), 0u);
    // Moves from the start of the first row to the start of the second, whose offset counts both
    // CR and LF.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->caretPosition(), 9u);
    QTest::keyClick(view, Qt::Key_Left);  // back over the line break
    QCOMPARE(view->caretPosition(), 7u);

    // Enter and Esc are the window's.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Escape);
    // Compared before the letter and Backspace are sent, so whether those reach the parent does
    // not matter here.
    QCOMPARE(window.keys, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
    // Nothing typed changes the text.
    QTest::keyClicks(view, QStringLiteral("x"));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(qs(view->text()), QStringLiteral("啊:1601 \r\n中:5448 国:2590 \r\n"));
  }

  void mousePlacesTheCaretAndShiftClickExtends() {
    ResultsView view;
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setText(u"啊:1601 \r\n中:5448 国:2590 \r\n");
    const int rowHeight = view.fontMetrics().lineSpacing();
    // Half a row below the top of the second row, so the point stays inside it whatever the font's
    // height.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(1, 2 + rowHeight + rowHeight / 2));
    QCOMPARE(view.caretPosition(), 9u);
    // Right of the last character, where the caret goes to the row's end at 23, before CR LF. The
    // anchor is still at 9.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(view.viewport()->width() - 2, 2 + rowHeight + rowHeight / 2));
    QCOMPARE(qs(view.selectedText()), QStringLiteral("中:5448 国:2590 "));
  }

  // Scrolling is measured in rows: the bar's maximum plus its page step equals the row count, both
  // here and after a line is added.
  void onlyTheVisibleRowsAreScrolledThrough() {
    ResultsView view;
    view.resize(300, 100);
    view.show();
    std::u16string log;
    for (int i = 0; i < 200; ++i) log += u"中:5448 \r\n";
    view.setText(log);
    QScrollBar* bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 150);
    view.setFocus();
    // Moves to the bottom first, so that the 0 after the prepend shows a real jump to the top.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    view.prependText(u"啊:1601 \r\n");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), static_cast<int>(view.rowCount()) - bar->pageStep());
  }
};

// Supplies main() with a QApplication. The .moc include must come after the class, whose Q_OBJECT
// code it holds.
QTEST_MAIN(ResultsViewTest)
#include "results_view_test.moc"
