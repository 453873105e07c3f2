#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QPointF>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/box/editor.h"
#include "window/box/host.h"
#include "window/box/text_units.h"
#include "window/qt/cell_painter.h"

class QPainter;

namespace velorin::qt {

// What both text boxes are over Qt, written once: the host of the portable editor (the
// clipboards, the ticker of a drag held outside, the menu, the platform's click timing), the
// keys, the pointer and the menu turned into editor calls, the caret blinking at the
// platform's rate, drops, accessibility notices and the focus notification. A box adds its
// model, its drawing and what only it has (the input method, the scroll bar). Points on
// surface() are the box's own or its viewport's; the model's are inside the text area.
class BoxWidget : public QFrame, protected box::Host {
  Q_OBJECT

 public:
  virtual const box::Editor& editor() const = 0;

  // What the program, its tests and screen readers read of either box; UTF-16 offsets.
  box::Selection selection() const { return editor().selection(); }
  std::size_t characterCount() const { return editor().size(); }
  std::u16string textBetween(std::size_t start, std::size_t end) const;
  std::size_t caretPosition() const { return editor().caret(); }
  // -1 without a selection, as a line edit answers.
  int selectionStart() const;
  std::size_t selectionLength() const { return selection().length(); }
  bool hasSelectedText() const { return !selection().empty(); }
  // The anchor and the caret as given; past the end stops at the end.
  void select(std::size_t anchor, std::size_t caret) { editor().select(anchor, caret); }
  // What an edit box's EM_SETSEL asks, by the boxes' one rule: the caret at `end`, -1 for the
  // end of the text.
  void selectByMessage(long start, long end) { editor().selectByMessage(start, end); }

  // What a screen reader moves through the box by, from its model.
  virtual const box::TextUnits& textUnits() const = 0;
  // Where a character is drawn on surface(); null where it is scrolled out of sight.
  virtual QRect characterRect(std::size_t offset) const = 0;
  std::size_t offsetAt(QPoint surfacePoint) const;
  virtual void scrollToOffset(std::size_t offset) = 0;
  bool editable() const { return !editor().readOnly(); }
  virtual bool multiLine() const { return false; }
  // A screen reader's edit, undoable as typing is.
  virtual void replaceText(std::size_t start, std::size_t length, std::u16string_view text) {
    (void)start, (void)length, (void)text;
  }
  QWidget* surface() const { return surface_; }

 signals:
  // The focus came from elsewhere (not a mere re-activation of the window).
  void gotFocus();

 protected:
  using Cell = CellPainter::Cell;

  explicit BoxWidget(QWidget* parent);

  virtual box::Editor& editor() = 0;
  // The widget that the text is drawn on, when not the box itself.
  void setSurface(QWidget* surface);
  // Where the model's text area lies on surface().
  virtual QPointF textOrigin() const = 0;
  box::Point modelPoint(QPointF surfacePoint) const;
  // The model's offset nearest to a point of its text area.
  virtual std::size_t offsetAtModel(box::Point at) const = 0;

  virtual void paintText(QPainter& painter) = 0;
  // What the text, its selection and its view may change on surface(): the whole of it
  // unless a box knows better. A frame and what lies beneath it stay as they are.
  virtual QRect textRect() const { return surface_->rect(); }
  // What the caret covers on surface(); null where it is out of sight.
  virtual QRect caretRect() const = 0;
  virtual void fontChanged() {}
  // Typed text, for a box that takes it.
  virtual bool typeText(const QString& text) {
    (void)text;
    return false;
  }

  void restartBlinking();
  bool caretShown() const;
  // As the platform's boxes do: while the box has the focus, and on Linux also while its
  // window is inactive (in the palette's inactive colours), so that the user still sees what
  // was selected when they come back.
  bool selectionShown() const;
  // One row of cells from its top left `origin`.
  void drawCells(QPainter& painter, const std::vector<Cell>& cells, QPointF origin, double height,
                 double ascent, std::span<const box::PreeditFormat> preeditFormats = {});

  // box::Host: the notifications repaint and tell screen readers; a box adds its own.
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override;
  void selectionChanged() override;
  void viewChanged() override;
  void setClipboard(std::u16string_view text) override;
  std::optional<std::u16string> clipboardText() const override;
  void setPrimarySelection(std::u16string_view text) override;
  bool canDragOut() const override { return true; }
  double dragStartDistance() const override;
  box::DropEffect dragOut(std::u16string_view text, bool mayMove) override;
  std::optional<std::u16string> primarySelectionText() const override;
  void startTicker(int intervalMs) override;
  void stopTicker() override;
  int doubleClickMs() const override;
  double doubleClickDistance() const override;
  std::optional<box::Command> chooseFromMenu(std::span<const box::MenuEntry> entries,
                                             box::Point at) override;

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
  bool claimsKey(const QKeyEvent& event) const;
  // Puts text in at a point of surface(): a drop, or the middle button's paste.
  void insertAt(QPointF point, std::u16string_view text);

  QWidget* surface_ = this;
  CellPainter cellPainter_;
  bool cellFontSet_ = false;
  QBasicTimer blink_;
  QBasicTimer ticker_;
  QPoint menuAt_;
  bool caretPhase_ = true;
};

}  // namespace velorin::qt
