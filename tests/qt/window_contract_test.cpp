// The window's contract played on the real Qt window on the offscreen platform: keys by
// QTest::keyClick where the focus is, the mouse by QTest's clicks on the buttons, an input
// method's commit as Qt delivers it, every message box answered with its OK button as a
// person would, and what a window manager does when a box closes or another window takes
// the activation. Each row runs inside the application's event loop, so that ending the
// program is seen as the loop ending with status 0.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <variant>

#include "window/qt/box_widget.h"
#include "window/qt/form1_window.h"
#include "window/qt/input_box.h"
#include "window/qt/results_box.h"
#include "window_contract.h"

using velorin::TextBox;
using velorin::qt::BoxWidget;
using velorin::qt::Form1Window;
namespace contract = velorin::window_contract;

Q_DECLARE_METATYPE(const contract::Case*)

namespace {

QString qString(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text));
}

const char* said(const std::string& difference) {
  static thread_local std::string kept;
  kept = difference;
  return kept.c_str();
}

}  // namespace

class WindowContractTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1Window> window_;
  std::vector<contract::Shown> boxes_;
  std::size_t answered_ = 0;

  QWidget* control(std::string_view name) const {
    auto* found = window_->findChild<QWidget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (found == nullptr) qFatal("no control named %s", std::string(name).c_str());
    return found;
  }
  BoxWidget* box(TextBox which) const {
    return static_cast<BoxWidget*>(control(which == TextBox::Text1 ? "Text1" : "Text2"));
  }
  static QWidget* focus() { return QApplication::focusWidget(); }

  // Every box the program shows is noted and closed with Enter on its OK button.
  void answerBoxes(QTimer* timer) {
    connect(timer, &QTimer::timeout, this, [this] {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (shown == nullptr || !shown->isVisible()) return;
      QVERIFY2(shown->icon() == QMessageBox::Information, "the information icon");
      QCOMPARE(shown->buttons().size(), 1);
      // The label breaks lines at LF; the program's CR LF would show a stray glyph.
      QVERIFY2(!shown->text().contains(QLatin1Char('\r')), qPrintable(shown->text()));
      boxes_.push_back({shown->windowTitle().toStdU16String(),
                        QString(shown->text())
                            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                            .toStdU16String()});
      QTest::keyClick(shown, Qt::Key_Return);
    });
    timer->start(10);
  }

  // What a window manager does when a modal box closes; the offscreen platform does not.
  void reactivate() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void press(contract::Key key) {
    switch (key) {
      case contract::Key::Tab:
        QTest::keyClick(focus(), Qt::Key_Tab);
        break;
      case contract::Key::ShiftTab:
        QTest::keyClick(focus(), Qt::Key_Backtab);
        break;
      case contract::Key::Enter:
        QTest::keyClick(focus(), Qt::Key_Return);
        break;
      case contract::Key::KeypadEnter:
        QTest::keyClick(focus(), Qt::Key_Enter, Qt::KeypadModifier);
        break;
      case contract::Key::Escape:
        QTest::keyClick(focus(), Qt::Key_Escape);
        break;
      case contract::Key::Paste:
        QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
        break;
    }
  }

  void play(const contract::Step& step) {
    if (const auto* p = std::get_if<contract::Press>(&step)) {
      press(p->key);
    } else if (const auto* a = std::get_if<contract::AccessKey>(&step)) {
      QTest::keyClick(focus(), static_cast<char>(a->letter), Qt::AltModifier);
    } else if (const auto* t = std::get_if<contract::Type>(&step)) {
      // A key a character, with the text it types: a letter by its key, the rest as a
      // keyboard layout of its own would send it.
      const QString text = qString(t->text);
      for (qsizetype i = 0; i < text.size(); i += text[i].isHighSurrogate() ? 2 : 1) {
        const QString typed = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
        if (typed[0].unicode() < 0x80) {
          QTest::keyClick(focus(), static_cast<char>(typed[0].unicode()));
        } else {
          QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, typed, Qt::NoModifier);
        }
      }
    } else if (const auto* c = std::get_if<contract::Commit>(&step)) {
      QInputMethodEvent commit;
      commit.setCommitString(qString(c->text));
      QApplication::sendEvent(focus(), &commit);
    } else if (const auto* k = std::get_if<contract::Click>(&step)) {
      QTest::mouseClick(control(contract::nameOf(k->button)), Qt::LeftButton);
    } else if (std::holds_alternative<contract::Ok>(step)) {
      QVERIFY2(answered_ < boxes_.size(), "no message box to close");
      answered_ = boxes_.size();
      reactivate();
    } else if (std::holds_alternative<contract::ActivateFromAnotherWindow>(step)) {
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      QVERIFY(!window_->isActiveWindow());
      reactivate();
    } else if (std::holds_alternative<contract::CloseWindow>(step)) {
      window_->close();
    } else if (const auto* f = std::get_if<contract::ProgramFocus>(&step)) {
      window_->setFocus(f->box);
    } else if (const auto* s = std::get_if<contract::ProgramSelects>(&step)) {
      window_->setSelection(s->box, s->start, s->length);
    }
  }

  void compareBox(TextBox which, const contract::BoxState& expected) {
    BoxWidget* target = box(which);
    const velorin::box::Selection selection = target->selection();
    const contract::BoxState actual{target->textBetween(0, target->characterCount()),
                                    std::min(selection.anchor, selection.caret),
                                    selection.length()};
    const char* name = which == TextBox::Text1 ? "Text1" : "Text2";
    const std::string difference = contract::differenceOf(expected.text, actual.text);
    QVERIFY2(difference.empty(), said(name + std::string(": ") + difference));
    QCOMPARE(QString::fromStdString(contract::describe(actual)),
             QString::fromStdString(contract::describe(expected)));
  }

 private slots:
  void keepsTheContract_data() {
    QTest::addColumn<const contract::Case*>("row");
    for (const contract::Case& c : contract::cases()) QTest::newRow(c.name.c_str()) << &c;
  }
  void keepsTheContract() {
    QFETCH(const contract::Case*, row);
    QGuiApplication::clipboard()->clear();
    boxes_.clear();
    answered_ = 0;
    window_ = std::make_unique<Form1Window>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    if (!row->results.empty()) window_->setText(TextBox::Text2, row->results);
    if (row->clipboard) QGuiApplication::clipboard()->setText(qString(*row->clipboard));

    QTimer answering;
    answerBoxes(&answering);
    // Keeps a broken build from hanging the run.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    // Status 1 only if nothing ended the loop before: posted twice over, behind whatever
    // the last step posted (closing the last window quits through an event of its own).
    const auto looping = std::make_shared<bool>(true);
    QTimer::singleShot(0, this, [&, looping] {
      for (const contract::Step& step : row->steps) {
        play(step);
        if (QTest::currentTestFailed()) break;
      }
      QTimer::singleShot(0, [looping] {
        QTimer::singleShot(0, [looping] {
          if (*looping) QCoreApplication::exit(1);
        });
      });
    });
    const int status = QCoreApplication::exec();
    *looping = false;
    answering.stop();
    if (QTest::currentTestFailed()) return;
    QVERIFY2(status != 99, "the steps never came to an end");

    const contract::Expect& e = row->expect;
    QCOMPARE(status == 0, e.ended);
    QCOMPARE(boxes_.size(), e.boxes.size());
    for (std::size_t i = 0; i < e.boxes.size(); ++i) {
      QCOMPARE(qString(boxes_[i].title), qString(e.boxes[i].title));
      const std::string difference = contract::differenceOf(e.boxes[i].text, boxes_[i].text);
      QVERIFY2(difference.empty(), said(difference));
    }
    QVERIFY2(answered_ == boxes_.size(), "a message box that no step closed");
    if (e.ended) return;
    QCOMPARE(window_->windowTitle(), qString(e.caption));
    QVERIFY(focus() != nullptr);
    QCOMPARE(focus()->objectName(), QString::fromLatin1(contract::nameOf(e.focus).data()));
    compareBox(TextBox::Text1, e.text1);
    compareBox(TextBox::Text2, e.text2);
  }
  void cleanup() { window_.reset(); }
};

QTEST_MAIN(WindowContractTest)
#include "window_contract_test.moc"
