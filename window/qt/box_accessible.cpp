/*
 * Answers a screen reader's requests about a text box by passing them on to the BoxWidget behind
 * it, and keeps no text, caret or selection of its own. Offsets arrive as Qt's ints and pass
 * through toOffset(), and answers go back through toInt(). Questions about words, lines and the
 * like go to the box's text units, while insertions and deletions come down to one replacement on
 * the box. Qt gets this interface through the factory that install() registers.
 */
#include "window/qt/box_accessible.h"

#include <algorithm>

#include "window/qt/box_widget.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// Qt's boundaries as the text units name them. A result line is the nearest the boxes have to
// a sentence.
box::TextUnit unitOf(QAccessible::TextBoundaryType type) {
  // Qt has no boundary for a page, so no case gives TextUnit::Page.
  switch (type) {
    case QAccessible::CharBoundary:
      return box::TextUnit::Character;
    case QAccessible::WordBoundary:
      return box::TextUnit::Word;
    case QAccessible::LineBoundary:
      return box::TextUnit::Line;
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
      return box::TextUnit::Paragraph;
    case QAccessible::NoBoundary:
      return box::TextUnit::Document;
  }
  return box::TextUnit::Document;
}

QAccessibleInterface* create(const QString&, QObject* object) {
  // Asked for every object that has no interface yet; only boxes are ours.
  if (auto* box = qobject_cast<BoxWidget*>(object)) return new BoxAccessible(box);
  // Null tells Qt that this factory has nothing for the object, and it goes on to the others.
  return nullptr;
}

}  // namespace

// Both boxes carry the same role; state() is what marks the results as read-only.
BoxAccessible::BoxAccessible(BoxWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

void BoxAccessible::install() {
  // A static local is initialised once, so calling this again does not register the factory twice.
  static const bool installed = [] {
    QAccessible::installFactory(&create);
    return true;
  }();
  (void)installed;
}

// The constructor takes nothing but a BoxWidget, so the downcast needs no check.
BoxWidget* BoxAccessible::box() const {
  return static_cast<BoxWidget*>(widget());
}

void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the exact base matters: each base class sits at its own address inside the object,
  // and the caller turns the void pointer straight back into that interface.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  // A read-only box falls through to the base class, so it does not offer the editing methods
  // below.
  if (type == QAccessible::EditableTextInterface && box()->editable())
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State BoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = box()->editable();
  state.readOnly = !box()->editable();
  state.multiLine = box()->multiLine();
  state.selectableText = true;
  state.focusable = true;
  return state;
}

QString BoxAccessible::text(QAccessible::Text kind) const {
  // The value is the whole text; the other kinds, the name among them, come from the base class.
  if (kind == QAccessible::Value) return text(0, characterCount());
  return QAccessibleWidget::text(kind);
}

void BoxAccessible::setText(QAccessible::Text kind, const QString& text) {
  if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
  if (box()->editable()) box()->replaceText(0, box()->characterCount(), unitsOf(text));
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // There is one selection at most, numbered 0. This test must come before selectionStart(), which
  // gives -1 when nothing is selected; the caller gets 0 and 0 instead.
  if (selectionIndex != 0 || !box()->hasSelectedText()) return;
  *startOffset = box()->selectionStart();
  *endOffset = toInt(box()->selection().end());
}

int BoxAccessible::selectionCount() const {
  return box()->hasSelectedText() ? 1 : 0;
}

// With room for a single selection, adding one replaces whatever was selected.
void BoxAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void BoxAccessible::removeSelection(int selectionIndex) {
  // Collapses the selection onto the caret, so the caret stays where it is.
  if (selectionIndex == 0) box()->select(box()->caretPosition(), box()->caretPosition());
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The offsets may come in either order: 7 and 3 select the same [3, 7) as 3 and 7.
  box()->select(toOffset(std::min(startOffset, endOffset)),
                toOffset(std::max(startOffset, endOffset)));
}

int BoxAccessible::cursorPosition() const {
  return toInt(box()->caretPosition());
}

void BoxAccessible::setCursorPosition(int position) {
  box()->select(toOffset(position), toOffset(position));
}

QString BoxAccessible::text(int startOffset, int endOffset) const {
  const std::size_t size = box()->characterCount();
  // Limiting start to size first keeps the bounds of the clamp below in order. In a text of 5
  // units, 3 to 9 gives [3, 5), and 4 to 2 gives the empty [4, 4).
  const std::size_t start = std::min(toOffset(startOffset), size);
  const std::size_t end = std::clamp(toOffset(endOffset), start, size);
  return copyOf(box()->textBetween(start, end));
}

int BoxAccessible::characterCount() const {
  return toInt(box()->characterCount());
}

QRect BoxAccessible::characterRect(int offset) const {
  const QRect onSurface = box()->characterRect(toOffset(offset));
  // Returned before the mapping, which would otherwise give an empty rectangle a place on screen.
  if (onSurface.isNull()) return {};
  return QRect(box()->surface()->mapToGlobal(onSurface.topLeft()), onSurface.size());
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const {
  return toInt(box()->offsetAt(box()->surface()->mapFromGlobal(point)));
}

// Scrolls to the start of the range; its end is not taken into account.
void BoxAccessible::scrollToSubstring(int startIndex, int) {
  box()->scrollToOffset(toOffset(startIndex));
}

QString BoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour for the whole text.
  *startOffset = 0;
  *endOffset = characterCount();
  (void)offset;
  return {};
}

QString BoxAccessible::spanText(box::TextSpan span, int* startOffset, int* endOffset) const {
  *startOffset = toInt(span.start);
  *endOffset = toInt(span.end);
  return copyOf(box()->textUnits().text(span));
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
  const box::TextUnits& units = box()->textUnits();
  // An offset past the text counts as its end, where around() gives the last unit or an empty
  // span.
  return spanText(units.around(unitOf(boundaryType), std::min(toOffset(offset), units.size())),
                  startOffset, endOffset);
}

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  const box::TextUnits& units = box()->textUnits();
  const box::TextUnit unit = unitOf(boundaryType);
  const box::TextSpan at = units.around(unit, std::min(toOffset(offset), units.size()));
  // The first unit has none before it: the answer is empty text at 0, and start - 1 below cannot
  // wrap around.
  if (at.start == 0) return spanText({}, startOffset, endOffset);
  // The unit before holds the character just left of this one: for a unit [6, 10) that is offset
  // 5.
  return spanText(units.around(unit, at.start - 1), startOffset, endOffset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
  const box::TextUnits& units = box()->textUnits();
  const box::TextUnit unit = unitOf(boundaryType);
  const box::TextSpan at = units.around(unit, std::min(toOffset(offset), units.size()));
  // A span's end is exclusive, so it is also where the next unit starts, unless the text ends
  // there; then the answer is the empty span at the end.
  if (at.end >= units.size()) return spanText({units.size(), units.size()}, startOffset, endOffset);
  return spanText(units.around(unit, at.end), startOffset, endOffset);
}

void BoxAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void BoxAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  // Ordered before the subtraction, which is unsigned and would wrap: 8 and 5 give start 5 and
  // length 3.
  const std::size_t start = toOffset(std::min(startOffset, endOffset));
  box()->replaceText(start, toOffset(std::max(startOffset, endOffset)) - start, unitsOf(text));
}

}  // namespace velorin::qt
