#include "window/qt/form1_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <algorithm>

#include "velorin/version.h"
#include "window/layout.h"
#include "window/qt/announcer.h"
#include "window/qt/input_box.h"
#include "window/qt/message_box.h"
#include "window/qt/placement.h"
#include "window/qt/push_button.h"
#include "window/qt/results_box.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// Screen readers look for a frame at the top of an application, not a plain panel.
QAccessibleInterface* createAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Form1Window::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

Form1Window::Form1Window(QWidget* parent)
    : QWidget(parent,
              // Fixed size: no maximize button; minimizing stays.
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      form_(*this) {
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(&createAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(copyOf(kForm1Caption));
  setWindowIcon(QIcon(QStringLiteral(":/velorin/velorin-32.png")));
  const double dpi = logicalDpiX();
  setFixedSize(twipsToPixels(kForm1ClientWidth, dpi), twipsToPixels(kForm1ClientHeight, dpi));
  buildControls();
  connectHandlers();
  centreOnScreen();

  form_.Form_Load();
  // The start-up focus goes to tab index 0 and runs its handler, as any focus from the program.
  setFocus(TextBox::Text1);
}

Form1Window::~Form1Window() {
  // The controls outlive the handlers (QWidget deletes its children after this class's
  // members are gone): nothing they report while being torn down may reach them.
  text1_->disconnect(this);
  text2_->disconnect(this);
}

void Form1Window::buildControls() {
  const double dpi = logicalDpiX();
  QHash<QString, QWidget*> created;
  const auto parentOf = [&](const ControlLayout& control) -> QWidget* {
    return control.parent.empty()
               ? this
               : created.value(QString::fromUtf8(control.parent.data(),
                                                 static_cast<qsizetype>(control.parent.size())));
  };
  const auto place = [&](QWidget* widget, const ControlLayout& control) {
    widget->setObjectName(
        QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size())));
    widget->setGeometry(placeOf(control, dpi));
    if (!control.tooltip.empty()) widget->setToolTip(copyOf(control.tooltip));
    created.insert(widget->objectName(), widget);
  };

  // Frames first: a text box may lie inside one (Text2) or over one (Text1, drawn above it).
  for (const ControlLayout& control : kForm1Controls) {
    if (control.kind != ControlKind::Frame) continue;
    auto* frame = new QGroupBox(copyOf(control.caption), parentOf(control));
    frame->setFocusPolicy(Qt::NoFocus);
    place(frame, control);
  }

  const QFont boxFont = textBoxFont();
  QWidget* previous = nullptr;
  for (const ControlLayout& control : kForm1Controls) {  // listed in tab order
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Frame:
        continue;
      case ControlKind::InputBox:
        text1_ = new InputBox(parentOf(control));
        widget = text1_;
        break;
      case ControlKind::ResultsBox:
        text2_ = new ResultsBox(parentOf(control));
        widget = text2_;
        break;
      case ControlKind::Button: {
        auto* button = new PushButton(copyOf(control.caption), parentOf(control));
        // Enter presses whichever button has the focus; elsewhere the window sends it to
        // the default button.
        button->setAutoDefault(true);
        if (control.role == ButtonRole::Default) {
          button->setDefault(true);
          defaultButton_ = button;
        } else if (control.role == ButtonRole::Cancel) {
          cancelButton_ = button;
        }
        widget = button;
        break;
      }
    }
    place(widget, control);
    widget->raise();
    if (control.kind != ControlKind::Button) widget->setFont(boxFont);
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }

  // Screen readers name a box by the caption of its frame.
  text1_->setAccessibleName(copyOf(layoutOf("Frame1").caption));
  text2_->setAccessibleName(copyOf(layoutOf("Frame2").caption));
  announcer_ = new Announcer(this);
}

void Form1Window::connectHandlers() {
  const auto button = [this](const char* name) {
    return findChild<QPushButton*>(QLatin1String(name));
  };
  connect(button("Command1"), &QPushButton::clicked, this, [this] { form_.Command1_Click(); });
  connect(button("Command2"), &QPushButton::clicked, this, &Form1Window::end);
  connect(button("Command3"), &QPushButton::clicked, this, [this] { form_.Command3_Click(); });
  connect(button("Command4"), &QPushButton::clicked, this, [this] { form_.Command4_Click(); });
  connect(text1_, &InputBox::gotFocus, this, [this] { runFocusHandler(TextBox::Text1); });
  connect(text2_, &ResultsBox::gotFocus, this, [this] { runFocusHandler(TextBox::Text2); });

  // Esc reaches the cancel button from every control of the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, cancelButton_, &QPushButton::click);
}

void Form1Window::centreOnScreen() {
  // Done here rather than left to a window manager: there may be none. The frame counts
  // once it is known, after the window is shown.
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void Form1Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && !centredWithFrame_) {
    centredWithFrame_ = true;
    centreOnScreen();
  }
}

void Form1Window::keyPressEvent(QKeyEvent* event) {
  // Only what no control took: Enter in the text boxes. A button takes its own Enter.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    defaultButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Form1Window::runFocusHandler(TextBox box) {
  ++focusHandlerRuns_;
  if (box == TextBox::Text1) {
    form_.Text1_GotFocus();
  } else {
    form_.Text2_GotFocus();
  }
}

void Form1Window::end() {
  QCoreApplication::exit(0);
}

std::u16string Form1Window::text(TextBox box) const {
  return box == TextBox::Text1 ? text1_->model().text() : text2_->text();
}

void Form1Window::setText(TextBox box, std::u16string_view text) {
  announcement_.textSet(box);
  if (box == TextBox::Text1) {
    text1_->setText(text);
  } else {
    text2_->setText(text);
  }
}

void Form1Window::prependText(TextBox box, std::u16string_view text) {
  announcement_.textPrepended(box, text);
  if (box == TextBox::Text1) {
    text1_->setText(std::u16string(text) + text1_->model().text());
  } else {
    text2_->prependText(text);
  }
}

void Form1Window::setSelection(TextBox box, std::size_t start, std::size_t length) {
  if (box == TextBox::Text2) {
    text2_->setSelection(start, length);
    return;
  }
  text1_->setSelection(start, length);
}

void Form1Window::setFocus(TextBox box) {
  QWidget* target = box == TextBox::Text1 ? static_cast<QWidget*>(text1_) : text2_;
  // The window's focus child is the box that has, or on activation gets back, the focus.
  if (focusWidget() == target) return;
  const unsigned before = focusHandlerRuns_;
  target->setFocus(Qt::OtherFocusReason);
  // An inactive window (a message box just closed, or no window system at all) only notes
  // the new focus child; the focus event comes with the activation, too late and for the
  // wrong reason. The handler runs now, as the operation promises.
  if (focusHandlerRuns_ == before) runFocusHandler(box);
}

void Form1Window::setCaption(std::u16string_view caption) {
  setWindowTitle(copyOf(caption));
  // Qt announces no new title by itself: without this, a screen reader that keeps names
  // goes on reading the old totals.
  if (QAccessible::isActive()) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  // The caption changes only after a query. Its result goes to Text2, away from the focus,
  // where a screen reader would not look: it is announced where the user is.
  announcer_->announce(announcement_.captionSet(caption));
}

void Form1Window::msgBox(std::u16string_view prompt, int,
                         std::optional<std::u16string_view> title) {
  // Every box the program shows is the information box with one OK button.
  const QString shownTitle = title ? copyOf(*title) : copyOf(appTitle());
  showInformation(this, shownTitle, copyOf(prompt));
}

std::u16string Form1Window::appTitle() const {
  return VELORIN_APP_TITLE_UTF16;
}

Version Form1Window::appVersion() const {
  return Version{VELORIN_VERSION_MAJOR, VELORIN_VERSION_MINOR, VELORIN_VERSION_PATCH};
}

}  // namespace velorin::qt
