#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QKeySequence>
#include <QPointF>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace velorin::qt {

// What both text boxes are over Qt, written once: the caret blinking at the platform's rate,
// the timer that scrolls on while a drag is held outside, the clipboards with the platform's
// line breaks, the context menu, drops, accessibility notices and the focus notification.
// A box adds its drawing, its model and what only it has (the input method, the scroll bar).
// Text coordinates are those of surface(): the box itself, or the viewport it draws in.
class BoxWidget : public QFrame {
  Q_OBJECT

 public:
  // What the program, its tests and screen readers read of either box; UTF-16 offsets.
  virtual std::size_t characterCount() const = 0;
  virtual std::u16string textBetween(std::size_t start, std::size_t end) const = 0;
  virtual std::size_t anchorPosition() const = 0;
  virtual std::size_t caretPosition() const = 0;
  std::size_t selectionEnd() const;
  // -1 without a selection, as a line edit answers.
  int selectionStart() const;
  std::size_t selectionLength() const;
  bool hasSelectedText() const { return selectionLength() > 0; }
  // The anchor and the caret as given; past the end stops at the end.
  virtual void select(std::size_t anchor, std::size_t caret) = 0;
  // Where a character is drawn on surface(); null where it is scrolled out of sight.
  virtual QRect characterRect(std::size_t offset) const = 0;
  virtual std::size_t offsetAt(QPoint surfacePoint) const = 0;
  virtual void scrollToOffset(std::size_t offset) = 0;
  // Only an editable box takes drops and a screen reader's edits.
  virtual bool editable() const { return false; }
  virtual bool multiLine() const { return false; }
  // A screen reader's edit, undoable as typing is.
  virtual void replaceText(std::size_t start, std::size_t length, std::u16string_view text);
  QWidget* surface() const { return surface_; }

 signals:
  // The focus came from elsewhere (not a mere re-activation of the window).
  void gotFocus();

 protected:
  struct MenuEntry {
    std::u16string_view label;
    QKeySequence shortcut;
    bool enabled;
    std::function<void()> run;
    bool separatorBefore = false;
  };

  // One character as drawn, at the model's x within its row.
  struct Cell {
    std::u16string_view text;
    double x;
    double width;
    bool selected;
    bool underlined;  // an input method's preedit
  };

  explicit BoxWidget(QWidget* parent);

  // The widget that the text is drawn on and whose coordinates the model's points are in.
  void setSurface(QWidget* surface);

  // Drawing: the box's background and text on surface().
  virtual void paintText(QPainter& painter) = 0;
  // What the text area's caret covers, on surface().
  virtual QRect caretRect() const = 0;
  // The pointer, in surface coordinates. dragTo answers whether to keep scrolling on while
  // the button stays held where it is.
  virtual void pressAt(QPointF point, bool extend) = 0;
  virtual bool dragTo(QPointF point) = 0;
  virtual void doubleClickAt(QPointF point) = 0;
  virtual bool handleKey(QKeyEvent* event) = 0;
  // Keys the box takes before the window's shortcuts do.
  virtual bool claimsKey(const QKeyEvent& event) const {
    (void)event;
    return false;
  }
  virtual std::vector<MenuEntry> menuEntries() = 0;
  virtual void fontChanged() {}
  // Text put in at a point: a drop or the middle button's paste; one undo step.
  virtual void insertAt(QPointF point, std::u16string_view text) { (void)point, (void)text; }

  void restartBlinking();
  void stopBlinking();
  bool caretShown() const;
  // As the platform's boxes do: while the box has the focus, and on Linux also while its
  // window is inactive (in the palette's inactive colours), so that the user still sees what
  // was selected when they come back.
  bool selectionShown() const;
  void drawCells(QPainter& painter, const std::vector<Cell>& cells, QPointF origin, double height,
                 double ascent) const;

  // The clipboards. A Linux clipboard holds LF line breaks, where the text holds CR LF.
  void copyToClipboard(std::u16string_view text) const;
  void offerPrimarySelection() const;
  std::u16string clipboardText(bool primary) const;

  // Accessibility notices, for the box's listener to call.
  void announceTextChanged(std::size_t offset, std::u16string_view removed,
                           std::u16string_view inserted);
  void announceSelection();

  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPointF surfacePoint(QPointF boxPoint) const;
  void stopDragScroll();

  QWidget* surface_ = this;
  QBasicTimer blink_;
  QBasicTimer dragScroll_;
  QPointF dragPoint_;
  bool caretPhase_ = true;
  bool dragging_ = false;
};

}  // namespace velorin::qt
