/*
 * Answers a screen reader's questions about the results box from the live view, and turns its
 * requests to select, move the caret or scroll into calls on that view. install registers create
 * with Qt, which then builds the interface for a view when one is asked for. No text or selection
 * is kept here, so nothing needs updating when the view changes. Offsets pass between int and
 * size_t through toInt and toOffset, and points between screen and viewport coordinates.
 */
#include "window/qt/results_box_accessible.h"

#include <QScrollBar>
#include <algorithm>

#include "window/qt/results_box.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// Null for another class lets Qt go on to its other factories. Qt owns the interface returned
// here.
QAccessibleInterface* create(const QString& className, QObject* object) {
  if (className == QLatin1String(ResultsBox::staticMetaObject.className())) {
    return new ResultsBoxAccessible(static_cast<ResultsBox*>(object));
  }
  return nullptr;
}

}  // namespace

// The role is that of a text field; state() adds that it is read-only.
ResultsBoxAccessible::ResultsBoxAccessible(ResultsBox* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void ResultsBoxAccessible::install() {
  // A local static is initialized once, so the factory is registered a single time however many
  // views call this.
  static const bool installed = [] {
    QAccessible::installFactory(&create);
    return true;
  }();
  (void)installed;
}

ResultsBox* ResultsBoxAccessible::view() const {
  return static_cast<ResultsBox*>(widget());
}

void* ResultsBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  // Qt reaches the text methods through this cast; without it the view would look like a widget
  // that has no text interface.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ResultsBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QString ResultsBoxAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return QString::fromStdU16String(view()->text());
  return QAccessibleWidget::text(kind);
}

void ResultsBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Only index 0 exists, and only while something is selected; otherwise both offsets stay 0.
  if (selectionIndex != 0 || view()->selectionLength() == 0) return;
  *startOffset = toInt(view()->selectionStart());
  *endOffset = toInt(view()->selectionStart() + view()->selectionLength());
}

int ResultsBoxAccessible::selectionCount() const {
  return view()->selectionLength() > 0 ? 1 : 0;
}

void ResultsBoxAccessible::addSelection(int startOffset, int endOffset) {
  // The view has one selection, so adding one replaces it.
  setSelection(0, startOffset, endOffset);
}

void ResultsBoxAccessible::removeSelection(int selectionIndex) {
  // Collapses the selection onto the caret, which stays where it is.
  if (selectionIndex == 0) view()->setSelection(view()->caretPosition(), 0);
}

void ResultsBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The offsets may come in either order: 9 and 4 select the 5 units from 4.
  const std::size_t start = toOffset(std::min(startOffset, endOffset));
  view()->setSelection(start, toOffset(std::max(startOffset, endOffset)) - start);
}

int ResultsBoxAccessible::cursorPosition() const {
  return toInt(view()->caretPosition());
}

void ResultsBoxAccessible::setCursorPosition(int position) {
  view()->setSelection(toOffset(position), 0);
}

QString ResultsBoxAccessible::text(int startOffset, int endOffset) const {
  const std::size_t start = toOffset(startOffset);
  // An end before the start gives empty text instead of wrapping around in the subtraction below.
  const std::size_t end = std::max(start, toOffset(endOffset));
  return QString::fromStdU16String(view()->model().text(start, end - start));
}

int ResultsBoxAccessible::characterCount() const {
  return toInt(view()->model().size());
}

QRect ResultsBoxAccessible::characterRect(int offset) const {
  const QRect inViewport = view()->characterRect(toOffset(offset));
  // Without this test an empty rectangle would be mapped to the viewport's corner on the screen.
  if (inViewport.isNull()) return {};
  return QRect(view()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int ResultsBoxAccessible::offsetAtPoint(const QPoint& point) const {
  return toInt(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
}

void ResultsBoxAccessible::scrollToSubstring(int startIndex, int) {
  // Only the start is brought into view; a long passage may run past the bottom.
  view()->scrollToOffset(toOffset(startIndex));
}

QString ResultsBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour for the whole text.
  *startOffset = 0;
  *endOffset = characterCount();
  (void)offset;
  return {};
}

}  // namespace velorin::qt
