#pragma once

#include <QWidget>

#include "window/announcement.h"
#include "window/form1.h"
#include "window_ops/window_ops.h"

class QPushButton;

namespace velorin::qt {

class Announcer;
class InputBox;
class ResultsBox;

// The window Form1 over Qt Widgets: builds the controls from the layout table, implements the
// window operations over them and calls Form1's handlers from their events. Ending the
// program (Exit, Esc, Alt+X) leaves the event loop at once.
class Form1Window : public QWidget, public WindowOps {
  Q_OBJECT

 public:
  explicit Form1Window(QWidget* parent = nullptr);
  ~Form1Window() override;

  std::u16string text(TextBox box) const override;
  void setText(TextBox box, std::u16string_view text) override;
  void prependText(TextBox box, std::u16string_view text) override;
  void setSelection(TextBox box, std::size_t start, std::size_t length) override;
  void setFocus(TextBox box) override;
  void setCaption(std::u16string_view caption) override;
  void msgBox(std::u16string_view prompt, int flags,
              std::optional<std::u16string_view> title) override;
  std::u16string appTitle() const override;
  Version appVersion() const override;

  const Form1& form() const { return form_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void connectHandlers();
  void centreOnScreen();
  void runFocusHandler(TextBox box);
  void end();

  Form1 form_;
  InputBox* text1_ = nullptr;
  Announcer* announcer_ = nullptr;
  ResultsBox* text2_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QueryAnnouncement announcement_;
  unsigned focusHandlerRuns_ = 0;
  bool centredWithFrame_ = false;
};

}  // namespace velorin::qt
