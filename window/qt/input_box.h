#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

#include "window/box/input_box.h"
#include "window/qt/box_widget.h"
#include "window/qt/text_view.h"

class QStyleOptionFrame;

namespace velorin::qt {

// The one-line input box Text1 over the portable line model: it measures characters with the
// box's font, draws the stretch that is on screen, and adds the input method to what every box
// does. No length cap, and a repaint costs what is on screen, whatever the length of the text.
class InputBox : public BoxWidget, private box::InputBox::Listener {
  Q_OBJECT

 public:
  explicit InputBox(QWidget* parent = nullptr);
  ~InputBox() override;

  const box::InputBox& model() const { return box_; }

  // What a line edit offers the program and its tests; positions in UTF-16 units.
  QString text() const;
  void setText(std::u16string_view text);
  void setText(const QString& text) { setText(unitsOf(text)); }
  QString selectedText() const;
  int cursorPosition() const { return static_cast<int>(box_.caret()); }
  void setSelection(std::size_t start, std::size_t length);
  void selectAll();
  void deselect();

  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();
  void removeSelection();

  // BoxWidget
  std::size_t characterCount() const override { return box_.size(); }
  std::u16string textBetween(std::size_t start, std::size_t end) const override;
  std::size_t anchorPosition() const override { return box_.anchor(); }
  std::size_t caretPosition() const override { return box_.caret(); }
  void select(std::size_t anchor, std::size_t caret) override;
  QRect characterRect(std::size_t offset) const override;
  std::size_t offsetAt(QPoint point) const override;
  void scrollToOffset(std::size_t offset) override;
  bool editable() const override { return true; }
  void replaceText(std::size_t start, std::size_t length, std::u16string_view text) override;
  QRect caretRect() const override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void paintText(QPainter& painter) override;
  void pressAt(QPointF point, bool extend) override;
  bool dragTo(QPointF point) override;
  void doubleClickAt(QPointF point) override;
  bool handleKey(QKeyEvent* event) override;
  bool claimsKey(const QKeyEvent& event) const override;
  std::vector<MenuEntry> menuEntries() override;
  void fontChanged() override;
  void insertAt(QPointF point, std::u16string_view text) override;

  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // InputBox::Listener
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override;
  void selectionChanged() override;
  void viewChanged() override;

  void initFrameOption(QStyleOptionFrame* option) const;
  QRectF textArea() const;
  double textX(double modelX) const;
  double modelX(double widgetX) const;
  bool typedText(const QKeyEvent* event) const;
  void deleteToEnd();
  void updateInputMethod() const;

  box::InputBox box_;
};

}  // namespace velorin::qt
