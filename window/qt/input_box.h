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
class InputBox : public BoxWidget {
  Q_OBJECT

 public:
  explicit InputBox(QWidget* parent = nullptr);

  const box::InputBox& model() const { return box_; }
  const box::Editor& editor() const override { return box_; }
  const box::TextUnits& textUnits() const override { return units_; }

  // What a line edit offers the program and its tests; positions in UTF-16 units.
  QString text() const;
  void setText(std::u16string_view text);
  void setText(const QString& text) { setText(unitsOf(text)); }
  QString selectedText() const;
  int cursorPosition() const { return toInt(box_.caret()); }
  void setSelection(std::size_t start, std::size_t length);
  void selectAll();

  QRect characterRect(std::size_t offset) const override;
  void scrollToOffset(std::size_t offset) override;
  void replaceText(std::size_t start, std::size_t length, std::u16string_view text) override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  box::Editor& editor() override { return box_; }
  QPointF textOrigin() const override;
  std::size_t offsetAtModel(box::Point at) const override;
  void paintText(QPainter& painter) override;
  QRect caretRect() const override;
  QRect textRect() const override;
  void fontChanged() override;
  bool typeText(const QString& text) override;

  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override;
  void selectionChanged() override;
  void viewChanged() override;

  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void initFrameOption(QStyleOptionFrame* option) const;
  QRectF textArea() const;
  QRectF caretLine() const;
  void updateInputMethod() const;

  box::InputBox box_;
  box::InputBoxUnits units_{box_};
};

}  // namespace velorin::qt
