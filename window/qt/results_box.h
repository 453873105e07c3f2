#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "window/box/results_box.h"
#include "window/qt/box_widget.h"

class QScrollBar;

namespace velorin::qt {

// The read-only results box over the portable model, which holds the text, the rows, the
// caret, the selection and what the keys and the mouse do. This view measures characters in
// its font, draws the rows on screen from the model's advances, and keeps its scroll bar in
// step. Offsets count UTF-16 units, CR LF as two.
class ResultsBox : public BoxWidget, private box::ResultsBox::Listener {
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
  std::u16string selectedText() const { return box_.selectedText(); }
  std::size_t rowCount() const { return box_.rowCount(); }
  box::ResultLog::Row rowAt(std::size_t row) const { return box_.row(row); }
  QWidget* viewport() const { return viewport_; }
  QScrollBar* verticalScrollBar() const { return bar_; }

  void copy() const;
  void selectAll() { box_.selectAll(); }

  // BoxWidget, in viewport coordinates
  std::size_t characterCount() const override { return box_.size(); }
  std::u16string textBetween(std::size_t start, std::size_t end) const override;
  std::size_t anchorPosition() const override { return box_.anchor(); }
  std::size_t caretPosition() const override { return box_.caret(); }
  void select(std::size_t anchor, std::size_t caret) override;
  QRect characterRect(std::size_t offset) const override;
  std::size_t offsetAt(QPoint viewportPoint) const override;
  void scrollToOffset(std::size_t offset) override;
  bool multiLine() const override { return true; }
  QRect caretRect() const override;

 protected:
  void paintText(QPainter& painter) override;
  void pressAt(QPointF point, bool extend) override;
  bool dragTo(QPointF point) override;
  void doubleClickAt(QPointF point) override;
  bool handleKey(QKeyEvent* event) override;
  std::vector<MenuEntry> menuEntries() override;
  void fontChanged() override;

  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void selectionChanged() override;
  void scrolled() override;
  void rowsChanged() override;

  void layOut();
  QPointF textPoint(QPointF viewportPoint) const;

  box::ResultsBox box_;
  QWidget* viewport_;
  QScrollBar* bar_;
  bool syncingScrollBar_ = false;
};

}  // namespace velorin::qt
