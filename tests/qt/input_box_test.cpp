// Text1 as a person and a screen reader use it, on the offscreen platform: keys, clipboards,
// undo, the input method, the context menu and the accessible editable text.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include "tests/support/cluster_cases.h"
#include "window/qt/input_box.h"

using velorin::qt::InputBox;

// QtTest runs each private slot as a test, except init and cleanup, which wrap every run, and the
// _data slot, which supplies rows. So each test starts with a fresh box, focused and empty of
// earlier undo steps.
class InputBoxTest : public QObject {
  Q_OBJECT

 private:
  // Owned by window_ as its child, so it is never deleted by itself. Both pointers are stale
  // between cleanup and the next init.
  InputBox* box_ = nullptr;
  QWidget* window_ = nullptr;

  // Each entry is a full press and release, handled by the box before the next is sent.
  void keys(const QList<QPair<Qt::Key, Qt::KeyboardModifiers>>& presses) {
    for (const auto& [key, modifiers] : presses) QTest::keyClick(box_, key, modifiers);
  }

 private slots:
  void init() {
    window_ = new QWidget;
    box_ = new InputBox(window_);
    box_->setGeometry(10, 10, 200, 24);
    window_->show();
    // Focus takes effect only in an active window, so this wait must come before setFocus. If it
    // fails, QtTest skips the test body.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    box_->setFocus();
    // The clipboard outlives the window. Text left there by an earlier test would turn on Paste in
    // the context menu test.
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() { delete window_; }

  // A character whose vowel sign only Qt's own text engine knows to be part of it (the
  // clusters every engine knows are the contract's): one step of the caret, one erase.
  void clustersAreOneCharacter_data() {
    // The column name must match the one QFETCH asks for.
    QTest::addColumn<QString>("cluster");
    QTest::newRow("Devanagari syllable")
        << QString::fromStdU16String(velorin::testing::kEngineCluster);
  }
  void clustersAreOneCharacter() {
    QFETCH(QString, cluster);
    const QString text = "a" + cluster + "b";
    // Positions count UTF-16 units, as QString::size does: one for "a", then the whole cluster.
    const int after = 1 + static_cast<int>(cluster.size());
    box_->setText(text);
    // The caret goes to 0, then to 1 past "a", then over the cluster to its end.
    keys({{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}});
    QCOMPARE(box_->cursorPosition(), after);
    QTest::keyClick(box_, Qt::Key_Left);
    QCOMPARE(box_->cursorPosition(), 1);
    QTest::keyClick(box_, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box_->selectedText(), cluster);
    // With the cluster selected, Left drops the selection and stands at its start, 1, so Delete
    // takes the cluster and not "a".
    QTest::keyClick(box_, Qt::Key_Left);
    QTest::keyClick(box_, Qt::Key_Delete);
    QCOMPARE(box_->text(), QStringLiteral("ab"));
    box_->setText(text);
    // setText leaves the caret at the end; one step left puts it between the cluster and "b",
    // where Backspace erases the cluster.
    QTest::keyClick(box_, Qt::Key_Left);
    QTest::keyClick(box_, Qt::Key_Backspace);
    QCOMPARE(box_->text(), QStringLiteral("ab"));
  }

  void preeditShowsAtTheCaretAndTheCandidateWindowFollowsIt() {
    box_->setText(QStringLiteral("中"));
    const QRect before = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The attribute puts the caret after the third letter of "guo"; its length of 1, not 0, makes
    // the caret visible.
    QInputMethodEvent composing(QStringLiteral("guo"),
                                {{QInputMethodEvent::Cursor, 3, 1, QVariant()}});
    QApplication::sendEvent(box_, &composing);
    QCOMPARE(box_->text(), QStringLiteral("中"));  // not yet part of the text
    const QRect during = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(during.x() > before.x(), "the caret stands after the preedit");
    // A default event carries an empty preedit, so the commit also clears "guo" from the box.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("国"));
    QApplication::sendEvent(box_, &commit);
    QCOMPARE(box_->text(), QStringLiteral("中国"));
    QCOMPARE(box_->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("中国"));
    QCOMPARE(box_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
  }

  // The caret of a very long line stays inside the box, and an input method hears only the
  // text around it.
  void longLineKeepsTheCaretInSight() {
    // Far wider than the 200 pixel box, with the caret left at the end, so the box must scroll to
    // show it.
    box_->setText(QString(40000, QChar(u'中')));
    const QRect caret = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(box_->rect().contains(caret));
    QVERIFY(box_->inputMethodQuery(Qt::ImSurroundingText).toString().size() < 1000);
    QTest::keyClick(box_, Qt::Key_Home);
    QVERIFY(box_->rect().contains(box_->inputMethodQuery(Qt::ImCursorRectangle).toRect()));
    QVERIFY(box_->characterRect(39999).isNull());  // scrolled out of sight
  }

  void contextMenuOffersTheEditCommands() {
    box_->setText(QStringLiteral("中国"));
    box_->selectAll();
    QStringList seen;
    // Set before the event is sent, because seen is compared as soon as sendEvent returns. The
    // timer fires while the menu is open, and closing the menu lets the call return.
    QTimer::singleShot(50, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions())
          if (!action->isSeparator())
            seen << action->text() + (action->isEnabled() ? "" : " (off)");
        menu->close();
      }
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            box_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box_, &event);
    // Nothing has been edited, so there is no undo or redo; the clipboard is empty, so no paste;
    // all is selected already, so only cut, copy and delete are on.
    QCOMPARE(seen, QStringList({"撤销(&U) (off)", "重做(&R) (off)", "剪切(&T)", "复制(&C)",
                                "粘贴(&P) (off)", "删除(&D)", "全选(&A) (off)"}));
  }

  // Text dragged from another program goes where it falls, as one undo step of its own.
  void takesADropAsAStepOfItsOwn() {
    box_->setText(QStringLiteral("ab"));
    QTest::keyClicks(box_, "cd");
    QMimeData dragged;
    dragged.setText(QStringLiteral("中国"));
    // Just inside the left edge of "c", so the nearest gap is position 2, between "b" and "c".
    const QPoint at = box_->characterRect(2).topLeft() + QPoint(1, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(box_->cursorPosition(), 2);  // the caret shows where the text will go
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(box_->text(), QStringLiteral("ab中国cd"));
    QCOMPARE(box_->cursorPosition(), 4);
    // The first undo removes only the drop and the second only the typed "cd", so the drop joined
    // neither the typing before it nor the text set at first.
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box_->text(), QStringLiteral("abcd"));
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box_->text(), QStringLiteral("ab"));
  }

  void screenReadersReadAndEditTheText() {
    box_->setAccessibleName(QStringLiteral("请输入要查询区位码的汉字"));
    box_->setText(QStringLiteral("中国"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box_);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("请输入要查询区位码的汉字"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 2);
    QCOMPARE(text->text(0, 2), QStringLiteral("中国"));
    QCOMPARE(text->cursorPosition(), 2);
    // interface_cast returns an untyped pointer, null if the interface is not offered, hence the
    // cast and the check.
    auto* editable = static_cast<QAccessibleEditableTextInterface*>(
        accessible->interface_cast(QAccessible::EditableTextInterface));
    QVERIFY(editable != nullptr);
    editable->insertText(0, QStringLiteral("啊"));
    // The insertion made "啊中国"; the end offset is exclusive, so 2 to 3 removes "国" alone.
    editable->deleteText(2, 3);
    QCOMPARE(box_->text(), QStringLiteral("啊中"));
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box_->text(), QStringLiteral("啊中国"));  // a screen reader's edit is undoable
  }

  // By the box's own steps: an ideograph a word, a run of letters another, the line whole.
  void screenReadersReadByCharactersWordsAndTheLine() {
    box_->setText(QStringLiteral("中国 abc"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box_)->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("国"));
    // Offsets run 中 0, 国 1, space 2, abc 3 to 5. Offset 4 falls inside the word, and the end
    // reported is one past it, 6.
    QCOMPARE(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), QStringLiteral("abc"));
    QCOMPARE(start, 3);
    QCOMPARE(end, 6);
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("中"));
    QCOMPARE(text->textBeforeOffset(4, QAccessible::CharBoundary, &start, &end),
             QStringLiteral("a"));
    QCOMPARE(text->textAtOffset(2, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("中国 abc"));
    // Offset 6 is the end of the text, past the last character, and still answers with the last
    // word.
    QCOMPARE(text->textAtOffset(6, QAccessible::WordBoundary, &start, &end), QStringLiteral("abc"));
  }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(InputBoxTest)
#include "input_box_test.moc"
