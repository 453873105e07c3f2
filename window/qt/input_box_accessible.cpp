/*
 * Presents the input box to assistive technology as an editable text field. It keeps no text or
 * selection of its own: reads go to the box's model, and changes go through the box's own methods.
 * Qt creates an instance through the factory that install registers. Offsets are ints on Qt's side
 * and std::size_t in the box, so toInt and toOffset convert at the border, and points are mapped
 * between screen and widget.
 */
#include "window/qt/input_box_accessible.h"

#include <algorithm>

#include "window/qt/input_box.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// Qt offers a factory the object's own class name and then those of its bases, so a subclass of
// InputBox can get this interface too. The name match is what makes the static_cast valid; nullptr
// leaves the object to others.
QAccessibleInterface* create(const QString& className, QObject* object) {
  if (className == QLatin1String(InputBox::staticMetaObject.className())) {
    return new InputBoxAccessible(static_cast<InputBox*>(object));
  }
  return nullptr;
}

}  // namespace

InputBoxAccessible::InputBoxAccessible(InputBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

void InputBoxAccessible::install() {
  // A static local is initialised once, so any number of boxes register a single factory.
  static const bool installed = [] {
    QAccessible::installFactory(&create);
    return true;
  }();
  (void)installed;
}

InputBox* InputBoxAccessible::box() const {
  return static_cast<InputBox*>(widget());
}

// Each interface is a separate base with its own address, so the pointer must be cast to that base
// before it becomes a void*.
void* InputBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State InputBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  state.selectableText = true;
  state.focusable = true;
  return state;
}

QString InputBoxAccessible::text(QAccessible::Text kind) const {
  // The value of a text field is its content; the name, description and the rest come from the
  // widget.
  if (kind == QAccessible::Value) return box()->text();
  return QAccessibleWidget::text(kind);
}

void InputBoxAccessible::setText(QAccessible::Text kind, const QString& text) {
  if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
  box()->replaceText(0, box()->model().size(), unitsOf(text));
}

void InputBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // With another index or no selection, the caller gets the empty range 0 to 0.
  if (selectionIndex != 0 || !box()->hasSelectedText()) return;
  *startOffset = toInt(box()->model().selectionStart());
  *endOffset = toInt(box()->model().selectionEnd());
}

int InputBoxAccessible::selectionCount() const {
  return box()->hasSelectedText() ? 1 : 0;
}

void InputBoxAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void InputBoxAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) box()->deselect();
}

// The ends may come in either order: 8 and 3 become start 3 and length 5. Sorting them keeps the
// unsigned subtraction from wrapping round.
void InputBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const std::size_t start = toOffset(std::min(startOffset, endOffset));
  box()->setSelection(start, toOffset(std::max(startOffset, endOffset)) - start);
}

int InputBoxAccessible::cursorPosition() const {
  return toInt(box()->model().caret());
}

void InputBoxAccessible::setCursorPosition(int position) {
  box()->setSelection(toOffset(position), 0);
}

QString InputBoxAccessible::text(int startOffset, int endOffset) const {
  const std::u16string_view all = box()->model().text();
  // Both ends are held to the text: of 10 units, 7 to 20 gives the last three. An end before the
  // start gives an empty string.
  const std::size_t start = std::min(toOffset(startOffset), all.size());
  const std::size_t end = std::clamp(toOffset(endOffset), start, all.size());
  return copyOf(all.substr(start, end - start));
}

int InputBoxAccessible::characterCount() const {
  return toInt(box()->model().size());
}

QRect InputBoxAccessible::characterRect(int offset) const {
  const QRect inBox = box()->characterRect(toOffset(offset));
  // Mapping a null rectangle would give a screen position to a character that has none.
  if (inBox.isNull()) return {};
  return QRect(box()->mapToGlobal(inBox.topLeft()), inBox.size());
}

int InputBoxAccessible::offsetAtPoint(const QPoint& point) const {
  return toInt(box()->offsetAt(box()->mapFromGlobal(point)));
}

void InputBoxAccessible::scrollToSubstring(int startIndex, int) {
  // Moving the caret there is what brings a stretch of a line into view.
  box()->setSelection(toOffset(startIndex), 0);
}

QString InputBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour for the whole text.
  *startOffset = 0;
  *endOffset = characterCount();
  (void)offset;
  return {};
}

void InputBoxAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void InputBoxAccessible::insertText(int offset, const QString& text) {
  // An empty range, so nothing is removed.
  replaceText(offset, offset, text);
}

void InputBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  const std::size_t start = toOffset(std::min(startOffset, endOffset));
  box()->replaceText(start, toOffset(std::max(startOffset, endOffset)) - start, unitsOf(text));
}

}  // namespace velorin::qt
