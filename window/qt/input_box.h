#pragma once

#include <QBasicTimer>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <string_view>

#include "window/box/input_box.h"
#include "window/qt/text_view.h"

class QMenu;
class QStyleOptionFrame;

namespace velorin::qt {

// The one-line input box Text1 over the portable line model: it measures characters with the
// box's font, draws the stretch that is on screen, and turns keys, the mouse, the input
// method, the clipboards, the context menu and screen readers' requests into model calls.
// No length cap, and a repaint costs what is on screen, whatever the length of the text.
// It tells the window when the focus came to it from elsewhere.
class InputBox : public QWidget, private box::InputBox::Listener {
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
  bool hasSelectedText() const { return box_.selectionLength() > 0; }
  // -1 without a selection, as a line edit answers.
  int selectionStart() const;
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
  // Editing on a screen reader's request; undoable as typing is.
  void replaceText(std::size_t start, std::size_t length, std::u16string_view text);

  // Where a character is drawn, in the box's own coordinates; empty when scrolled out.
  QRect characterRect(std::size_t offset) const;
  std::size_t offsetAt(QPoint point) const;
  QRect caretRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void gotFocus();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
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
  bool handlesKey(const QKeyEvent* event) const;
  bool editKey(QKeyEvent* event);
  bool typedText(const QKeyEvent* event) const;
  void fontChanged();
  void restartBlinking();
  void updateInputMethod() const;
  void offerPrimarySelection() const;
  void pasteFrom(bool primary);

  box::InputBox box_;
  QBasicTimer blink_;
  QBasicTimer dragScroll_;
  QPointF dragPoint_;
  bool caretShown_ = true;
  bool dragging_ = false;
};

}  // namespace velorin::qt
