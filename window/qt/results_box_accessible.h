#pragma once

#include <QAccessibleWidget>

namespace velorin::qt {

class ResultsBox;

// What a screen reader reads in the results box: a read-only, multi-line text with its
// selection and caret, offsets in UTF-16 units as everywhere else.
class ResultsBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ResultsBoxAccessible(ResultsBox* view);

  // Makes Qt's accessibility use this class for every results view.
  static void install();

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  ResultsBox* view() const;
};

}  // namespace velorin::qt
