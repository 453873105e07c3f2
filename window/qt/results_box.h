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
class ResultsBox : public BoxWidget {
  Q_OBJECT

 public:
  explicit ResultsBox(QWidget* parent = nullptr);

  const box::ResultsBox& model() const { return box_; }
  const box::Editor& editor() const override { return box_; }
  const box::TextUnits& textUnits() const override { return units_; }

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

  void selectAll() { box_.selectAll(); }

  // In viewport coordinates.
  QRect characterRect(std::size_t offset) const override;
  void scrollToOffset(std::size_t offset) override;
  bool multiLine() const override { return true; }

 protected:
  box::Editor& editor() override { return box_; }
  QPointF textOrigin() const override;
  std::size_t offsetAtModel(box::Point at) const override;
  void paintText(QPainter& painter) override;
  QRect caretRect() const override;
  void fontChanged() override;

  void scrolled() override;
  void rowsChanged() override;

  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void layOut();

  box::ResultsBox box_;
  box::ResultsBoxUnits units_{box_};
  QWidget* viewport_;
  QScrollBar* bar_;
  bool syncingScrollBar_ = false;
};

}  // namespace velorin::qt
