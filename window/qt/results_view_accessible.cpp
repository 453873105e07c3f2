/*
 * Presents the results box to assistive technology as a read-only, multi-line text control. A
 * factory registered with Qt builds the adapter for a view, and each query is then answered from
 * the view's current state, with no copy of text or selection kept here. Offsets are the view's
 * UTF-16 units, narrowed to int on the way out and raised to at least 0 on the way in. Points and
 * rectangles are translated between the screen and the viewport.
 */
#include "window/qt/results_view_accessible.h"

#include <QScrollBar>
#include <algorithm>

#include "window/qt/results_view.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// Null for another class name leaves the object to Qt's other factories. The name compared is the
// qualified one from the meta-object, so the cast below rests on it.
QAccessibleInterface* create(const QString& className, QObject* object) {
  if (className == QLatin1String(ResultsView::staticMetaObject.className())) {
    return new ResultsViewAccessible(static_cast<ResultsView*>(object));
  }
  return nullptr;
}

}  // namespace

ResultsViewAccessible::ResultsViewAccessible(ResultsView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void ResultsViewAccessible::install() {
  // The static initialiser runs once, so repeated calls register the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(&create);
    return true;
  }();
  (void)installed;
}

ResultsView* ResultsViewAccessible::view() const {
  return static_cast<ResultsView*>(widget());
}

void* ResultsViewAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the text base comes before the conversion to void*, since that base may lie at
  // another address than the object itself.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ResultsViewAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QString ResultsViewAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return QString::fromStdU16String(view()->text());
  return QAccessibleWidget::text(kind);
}

void ResultsViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Both offsets are already 0 here, so another index or an empty selection reports 0, 0.
  if (selectionIndex != 0 || view()->selectionLength() == 0) return;
  *startOffset = toInt(view()->selectionStart());
  *endOffset = toInt(view()->selectionStart() + view()->selectionLength());
}

int ResultsViewAccessible::selectionCount() const {
  return view()->selectionLength() > 0 ? 1 : 0;
}

void ResultsViewAccessible::addSelection(int startOffset, int endOffset) {
  // The view has a single selection, so adding one replaces what was selected.
  setSelection(0, startOffset, endOffset);
}

void ResultsViewAccessible::removeSelection(int selectionIndex) {
  // Collapses the selection at the caret, which stays where it is.
  if (selectionIndex == 0) view()->setSelection(view()->caretPosition(), 0);
}

void ResultsViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The ends may come in either order: 9 and 4 select from 4 with length 5. The caret lands on the
  // larger offset either way.
  const std::size_t start = toOffset(std::min(startOffset, endOffset));
  view()->setSelection(start, toOffset(std::max(startOffset, endOffset)) - start);
}

int ResultsViewAccessible::cursorPosition() const {
  return toInt(view()->caretPosition());
}

void ResultsViewAccessible::setCursorPosition(int position) {
  view()->setSelection(toOffset(position), 0);
}

QString ResultsViewAccessible::text(int startOffset, int endOffset) const {
  const std::size_t start = toOffset(startOffset);
  // An end before the start gives an empty range; the unsigned subtraction below would otherwise
  // wrap.
  const std::size_t end = std::max(start, toOffset(endOffset));
  return QString::fromStdU16String(view()->model().text(start, end - start));
}

int ResultsViewAccessible::characterCount() const {
  return toInt(view()->model().size());
}

QRect ResultsViewAccessible::characterRect(int offset) const {
  const QRect inViewport = view()->characterRect(toOffset(offset));
  // A character scrolled out of sight stays a null rectangle and is not mapped to a screen
  // position.
  if (inViewport.isNull()) return {};
  return QRect(view()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

int ResultsViewAccessible::offsetAtPoint(const QPoint& point) const {
  return toInt(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
}

void ResultsViewAccessible::scrollToSubstring(int startIndex, int) {
  view()->scrollToOffset(toOffset(startIndex));
}

QString ResultsViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour for the whole text.
  *startOffset = 0;
  *endOffset = characterCount();
  (void)offset;
  return {};
}

}  // namespace velorin::qt
