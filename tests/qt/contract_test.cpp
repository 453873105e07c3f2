// The contract's rows played against the real Qt window on the offscreen platform: keys by
// QTest::keyClick, the mouse by QTest's clicks, the context menu by choosing its entry as a
// person would, the clipboard Qt's own. Only the rows that hold on Linux.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <variant>

#include "contract.h"
#include "window/qt/form1_window.h"
#include "window/qt/input_box.h"
#include "window/qt/results_box.h"

using velorin::TextBox;
using velorin::box::Command;
using velorin::box::Key;
using velorin::box::Modifiers;
using velorin::contract::At;
using velorin::contract::Case;
using velorin::contract::Which;
using velorin::qt::BoxWidget;
using velorin::qt::Form1Window;
using velorin::qt::InputBox;
using velorin::qt::ResultsBox;

// Lets QTest keep the row pointer in a data column and QFETCH read it back. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(const Case*)

namespace {

namespace contract = velorin::contract;

Qt::Key qtKey(Key key) {
  switch (key) {
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Up:
      return Qt::Key_Up;
    case Key::Down:
      return Qt::Key_Down;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::PageUp:
      return Qt::Key_PageUp;
    case Key::PageDown:
      return Qt::Key_PageDown;
    case Key::Backspace:
      return Qt::Key_Backspace;
    case Key::Delete:
      return Qt::Key_Delete;
    case Key::Insert:
      return Qt::Key_Insert;
    case Key::A:
      return Qt::Key_A;
    case Key::C:
      return Qt::Key_C;
    case Key::D:
      return Qt::Key_D;
    case Key::K:
      return Qt::Key_K;
    case Key::U:
      return Qt::Key_U;
    case Key::V:
      return Qt::Key_V;
    case Key::X:
      return Qt::Key_X;
    case Key::Y:
      return Qt::Key_Y;
    case Key::Z:
      return Qt::Key_Z;
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(Modifiers modifiers) {
  Qt::KeyboardModifiers out;
  if (modifiers.shift) out |= Qt::ShiftModifier;
  if (modifiers.control) out |= Qt::ControlModifier;
  if (modifiers.alt) out |= Qt::AltModifier;
  return out;
}

// Carriage returns and line feeds are spelled out so that a failed comparison shows them in its
// message.
QString shown(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// Chooses `command` in the next context menu, with the keyboard, once it is open; notes
// whether it was there and enabled. With `onlyLook`, notes whether it is there greyed out
// and closes the menu.
void chooseInNextMenu(Command command, bool* chosen, bool onlyLook = false, int triesLeft = 200) {
  QTimer::singleShot(10, [=] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (triesLeft > 0) chooseInNextMenu(command, chosen, onlyLook, triesLeft - 1);
      return;
    }
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || action->data().toInt() != static_cast<int>(command)) continue;
      if (onlyLook) {
        *chosen = !action->isEnabled();
        break;
      }
      if (!action->isEnabled()) break;
      menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
      *chosen = true;
      return;
    }
    menu->close();
  });
}

}  // namespace

class ContractTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1Window> window_;
  const Case* row_ = nullptr;

  // The boxes are looked up by object name each time, so no pointer outlives the window it came
  // from.
  InputBox* text1() const { return window_->findChild<InputBox*>(QStringLiteral("Text1")); }
  ResultsBox* text2() const { return window_->findChild<ResultsBox*>(QStringLiteral("Text2")); }
  BoxWidget* box() const {
    return row_->box == Which::Text1 ? static_cast<BoxWidget*>(text1()) : text2();
  }
  // Where the mouse goes in the box's text, on the widget that takes the mouse.
  QWidget* mouseTarget() const { return box()->surface(); }

  QPoint pointAt(At at) const {
    const QRect character = box()->characterRect(at.offset);
    // An offset out of sight only logs a warning; the step goes on with the null rectangle, and
    // the log explains the failure that may follow.
    if (character.isNull()) qWarning("offset %zu is out of sight", at.offset);
    switch (at.part) {
      case At::Part::Before:
        return QPoint(character.left() + 1, character.center().y());
      case At::Part::On:
        return character.center();
      case At::Part::RightOfRow:
        // Four pixels inside the surface's right edge, at the height of the row that holds the
        // offset.
        return QPoint(mouseTarget()->width() - 4, character.center().y());
    }
    return {};
  }

  // Text2 as wide as `columns` ideographs and a half and `rows` rows high.
  void sizeText2(std::size_t columns, std::size_t rows) {
    ResultsBox* box = text2();
    const double ideograph = QFontMetricsF(box->font()).horizontalAdvance(QChar(u'中'));
    int width = box->width();
    int height = box->height();
    if (columns > 0) {
      const double wanted = (static_cast<double>(columns) + 0.5) * ideograph;
      // The widget grows by what its text area lacks, so frame and scroll bar need no figures
      // here. Rounding up keeps the area at least as wide as wanted: 56 wanted and 50.5 present
      // adds 6.
      width += static_cast<int>(std::ceil(wanted - box->model().viewportWidth()));
    }
    if (rows > 0) {
      const int rowHeight = box->model().rowHeight();
      // The height changes by whole rows: 3 wanted and 5 visible at a row height of 20 takes 40
      // off.
      height += static_cast<int>(rows) * rowHeight -
                static_cast<int>(box->model().visibleRows()) * rowHeight;
    }
    box->resize(width, height);
    if (rows > 0) QCOMPARE(box->model().visibleRows(), rows);
  }

  // The menu key, as Qt turns it into a menu event: at the middle of the box's input
  // method's cursor box, or of the box where it answers none.
  void openMenuByKeyboard() {
    BoxWidget* target = box();
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
  }

  void play(const contract::Step& step) {
    BoxWidget* target = box();
    if (const auto* p = std::get_if<contract::Press>(&step)) {
      QTest::keyClick(target, qtKey(p->key), qtModifiers(p->modifiers));
    } else if (const auto* t = std::get_if<contract::Type>(&step)) {
      // A key a character, with the text it types: a letter by its key, the rest as a
      // keyboard layout of its own would send it.
      const QString text = QString::fromStdU16String(std::u16string(t->text));
      for (qsizetype i = 0; i < text.size(); i += text[i].isHighSurrogate() ? 2 : 1) {
        const QString typed = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
        if (typed[0].unicode() < 0x80) {
          QTest::keyClick(target, static_cast<char>(typed[0].unicode()));
        } else {
          QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, typed, Qt::NoModifier);
        }
      }
    } else if (const auto* c = std::get_if<contract::Click>(&step)) {
      const QPoint at = pointAt(c->at);
      const Qt::KeyboardModifiers shift = c->shift ? Qt::ShiftModifier : Qt::NoModifier;
      if (c->count == 1) {
        QTest::mouseClick(mouseTarget(), Qt::LeftButton, shift, at);
      } else {
        QTest::mouseDClick(mouseTarget(), Qt::LeftButton, shift, at);
        if (c->count == 3) QTest::mousePress(mouseTarget(), Qt::LeftButton, shift, at);
        QTest::mouseRelease(mouseTarget(), Qt::LeftButton, shift, at);
      }
    } else if (const auto* d = std::get_if<contract::Drag>(&step)) {
      const QPoint from = pointAt(d->from);
      const QPoint to = pointAt(d->to);
      if (d->clicks == 1) {
        QTest::mousePress(mouseTarget(), Qt::LeftButton, {}, from);
      } else {
        // As the Click step's: the second press comes as a double click, the third as a
        // press soon after.
        QTest::mouseDClick(mouseTarget(), Qt::LeftButton, {}, from);
        if (d->clicks == 3) QTest::mousePress(mouseTarget(), Qt::LeftButton, {}, from);
      }
      QTest::mouseMove(mouseTarget(), to);
      QTest::mouseRelease(mouseTarget(), Qt::LeftButton, {}, to);
    } else if (const auto* m = std::get_if<contract::Menu>(&step)) {
      bool chosen = false;
      chooseInNextMenu(m->command, &chosen);
      openMenuByKeyboard();
      QVERIFY2(chosen, "the menu entry is there and enabled");
    } else if (const auto* g = std::get_if<contract::MenuGreyed>(&step)) {
      bool greyed = false;
      chooseInNextMenu(g->command, &greyed, true);
      openMenuByKeyboard();
      QVERIFY2(greyed, "the menu entry is there and greyed out");
    } else if (const auto* r = std::get_if<contract::Resize>(&step)) {
      sizeText2(r->columns, r->rows);
    } else if (const auto* s = std::get_if<contract::Scroll>(&step)) {
      QScrollBar* bar = text2()->verticalScrollBar();
      bar->setValue(bar->value() + static_cast<int>(s->rows));
    } else if (const auto* ps = std::get_if<contract::ProgramSelects>(&step)) {
      window_->setSelection(row_->box == Which::Text1 ? TextBox::Text1 : TextBox::Text2, ps->start,
                            ps->length);
    } else if (const auto* sm = std::get_if<contract::SelectByMessage>(&step)) {
      target->selectByMessage(sm->start, sm->end);
    } else if (const auto* compose = std::get_if<contract::Compose>(&step)) {
      QInputMethodEvent composing(QString::fromStdU16String(std::u16string(compose->preedit)), {});
      QApplication::sendEvent(text1(), &composing);
    } else if (std::holds_alternative<contract::ClickOtherBox>(step)) {
      BoxWidget* other = row_->box == Which::Text1 ? static_cast<BoxWidget*>(text2()) : text1();
      QTest::mouseClick(other->surface(), Qt::LeftButton, {}, QPoint(3, 3));
    } else if (std::holds_alternative<contract::Tab>(step)) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else if (std::holds_alternative<contract::Enter>(step)) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
  }

 private slots:
  void keepsTheContract_data() {
    QTest::addColumn<const Case*>("row");
    for (const Case& c : contract::cases()) {
      if (!c.only || *c.only == velorin::box::Platform::Linux) QTest::newRow(c.name) << &c;
    }
  }
  void keepsTheContract() {
    QFETCH(const Case*, row);
    row_ = row;
    for (const contract::Step& step : row->steps) {
      // The offscreen platform runs no drag: x11_selection_test drags Text2 into Text1 by X.
      if (std::holds_alternative<contract::DragFromText2>(step)) {
        QSKIP("the offscreen platform has no drag and drop");
      }
    }
    QGuiApplication::clipboard()->clear();
    window_ = std::make_unique<Form1Window>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The focus first, so that its handler's selection comes before the row's text.
    box()->setFocus(Qt::OtherFocusReason);
    if (row->box == Which::Text2) sizeText2(row->columns, row->rows);
    window_->setText(row->box == Which::Text1 ? TextBox::Text1 : TextBox::Text2, row->text);
    if (row->clipboard) {
      QGuiApplication::clipboard()->setText(
          QString::fromStdU16String(std::u16string(*row->clipboard)));
    }

    for (const contract::Step& step : row->steps) {
      play(step);
      if (QTest::currentTestFailed()) return;
    }

    const contract::Expect& e = row->expect;
    QCOMPARE(shown(box()->textBetween(0, box()->characterCount())), shown(e.text));
    QCOMPARE(box()->selection().anchor, e.anchor);
    QCOMPARE(box()->selection().caret, e.caret);
    if (e.clipboard) {
      QCOMPARE(shown(QGuiApplication::clipboard()->text().toStdU16String()), shown(*e.clipboard));
    }
    if (e.caretRow) QCOMPARE(text2()->model().caretRow(), *e.caretRow);
    if (e.firstVisibleRow) {
      QCOMPARE(text2()->model().firstVisibleRow(), *e.firstVisibleRow);
      // What the user sees follows the model: the scroll bar, and the caret's row drawn.
      QCOMPARE(static_cast<std::size_t>(text2()->verticalScrollBar()->value()), *e.firstVisibleRow);
    }
  }
  void cleanup() { window_.reset(); }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc output that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_MAIN(ContractTest)
#include "contract_test.moc"
