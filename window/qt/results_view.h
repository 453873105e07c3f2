#pragma once

#include <QAbstractScrollArea>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/qt/result_log.h"

namespace velorin::qt {

// The read-only results box. A text edit keeps a layout for every line it holds, which for a
// log that only grows costs time on every new line and memory for lines nobody looks at.
// This view keeps the text as lines wrapped once on arrival and lays out only the rows on
// screen. The user can scroll, select with the keyboard or the mouse and copy; the program
// sets the text and the selection. Offsets count UTF-16 units, CR LF as two.
class ResultsView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ResultsView(QWidget* parent = nullptr);

  std::u16string text() const { return log_.text(); }
  void setText(std::u16string_view text);
  void prependText(std::u16string_view text);
  // Past the end stops at the end. The caret goes to the selection's end.
  void setSelection(std::size_t start, std::size_t length);
  std::size_t selectionStart() const { return std::min(anchor_, caret_); }
  std::size_t selectionLength() const { return std::max(anchor_, caret_) - selectionStart(); }
  std::u16string selectedText() const;
  std::size_t caretPosition() const { return caret_; }
  std::size_t rowCount() const { return log_.rowCount(); }
  ResultLog::Row rowAt(std::size_t row) const { return log_.row(row); }
  std::size_t textSize() const { return log_.size(); }
  std::u16string textAt(std::size_t start, std::size_t length) const {
    return log_.text(start, length);
  }
  // In viewport coordinates; null where the character is scrolled out of sight.
  QRect characterRect(std::size_t offset) const;
  std::size_t offsetAt(QPoint viewportPoint) const;
  void scrollToOffset(std::size_t offset);

  void copy() const;
  void selectAll();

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
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  ResultLog::Wrapper wrapper();
  std::vector<std::uint32_t> wrap(std::u16string_view content) const;
  float advance(std::u16string_view text, std::size_t& i) const;
  double wrapWidth() const;
  int rowHeight() const;
  int visibleRows() const;
  void updateScrollRange();
  void textReplaced();
  void fontChanged();

  // Caret movement; `extend` keeps the anchor where it is.
  void moveCaret(std::size_t to, bool extend);
  std::size_t stepForward(std::size_t offset) const;
  std::size_t stepBack(std::size_t offset) const;
  std::size_t offsetInRow(std::size_t row, double x) const;
  double xInRow(std::size_t row, std::size_t offset) const;
  void ensureCaretVisible();
  void selectionChanged();

  ResultLog log_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  double preferredX_ = -1;  // where Up and Down keep the caret, -1 until one is pressed
  int wrappedWidth_ = -1;
  // Advance of every BMP unit in the view's font, filled as they appear; negative: not yet.
  mutable std::vector<float> advances_;
};

}  // namespace velorin::qt
