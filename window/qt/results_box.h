#pragma once

#include <QAbstractScrollArea>
#include <cstddef>
#include <string>
#include <string_view>

#include "window/box/results_box.h"

namespace velorin::qt {

// The read-only results box over the portable model, which holds the text, the rows, the
// caret, the selection and what the keys and the mouse do. This view measures characters in
// its font, draws the rows on screen, keeps the scroll bar in step and turns Qt's events into
// the model's commands. Offsets count UTF-16 units, CR LF as two.
class ResultsBox : public QAbstractScrollArea, private box::ResultsBox::Listener {
  Q_OBJECT

 public:
  explicit ResultsBox(QWidget* parent = nullptr);
  ~ResultsBox() override;

  const box::ResultsBox& model() const { return box_; }

  std::u16string text() const { return box_.text(); }
  void setText(std::u16string_view text);
  void prependText(std::u16string_view text);
  // Past the end stops at the end. The caret goes to the selection's end.
  void setSelection(std::size_t start, std::size_t length) { box_.setSelection(start, length); }
  std::size_t selectionStart() const { return box_.selectionStart(); }
  std::size_t selectionLength() const { return box_.selectionLength(); }
  std::u16string selectedText() const { return box_.selectedText(); }
  std::size_t caretPosition() const { return box_.caret(); }
  std::size_t rowCount() const { return box_.rowCount(); }
  box::ResultLog::Row rowAt(std::size_t row) const { return box_.row(row); }
  // In viewport coordinates; null where the character is scrolled out of sight.
  QRect characterRect(std::size_t offset) const;
  std::size_t offsetAt(QPoint viewportPoint) const;
  void scrollToOffset(std::size_t offset);

  void copy() const;
  void selectAll() { box_.selectAll(); }

 signals:
  void gotFocus();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void selectionChanged() override;
  void scrolled() override;
  void rowsChanged() override;

  void fontChanged();
  void viewportChanged();
  QPointF textPoint(QPointF viewportPoint) const;

  box::ResultsBox box_;
  bool syncingScrollBar_ = false;
  int dragTimer_ = 0;  // scrolls on while the pointer is held above or below the box
  QPointF dragPoint_;
};

}  // namespace velorin::qt
