/*
 * Puts a one-line text model on screen as a Qt widget. Key, mouse and input-method events become
 * calls on box_, and the model reports back through textChanged, selectionChanged and viewChanged,
 * which schedule repaints and inform the input method and, for text and selection, assistive
 * technology. Painting then reads the visible cells back from the model. The model counts x from
 * the left edge of the text area, so positions pass through modelX on the way in and textX on the
 * way out. It has to be given the font and the viewport width again when they change, which
 * fontChanged and resizeEvent do.
 */
#include "window/qt/input_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <cmath>

#include "window/box/menu_labels.h"
#include "window/box/text_steps.h"
#include "window/qt/focus_reason.h"
#include "window/qt/font_measure.h"
#include "window/qt/input_box_accessible.h"
#include "window/qt/key_moves.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

// As a line edit lays out its text inside the frame.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Twenty repeats a second for a drag held outside the box.
constexpr int kDragScrollMs = 50;
// What an input method sees around the caret: enough for its corrections, never the whole
// of a long line on every key.
constexpr std::size_t kSurrounding = 256;

using Move = box::InputBox::Move;
using Erase = box::InputBox::Erase;

// Searched from the top, and the first match wins. On a single line the document's ends are the
// line's ends, so both pairs map to Home and End.
constexpr KeyMove<Move> kKeyMoves[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::Right},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::Left},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::WordRight},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::WordLeft},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::Home},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::End},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Home},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::End},
};

// By key rather than by standard key: not every platform theme binds Backspace.
struct KeyErase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Erase command;
};

// Shift+Backspace erases like plain Backspace, but Shift+Delete has no row here because editKey
// takes it as cut.
const KeyErase kKeyErases[] = {
    {Qt::Key_Delete, Qt::NoModifier, Erase::CharacterAfter},
    {Qt::Key_Backspace, Qt::NoModifier, Erase::CharacterBefore},
    {Qt::Key_Backspace, Qt::ShiftModifier, Erase::CharacterBefore},
    {Qt::Key_Delete, Qt::ControlModifier, Erase::WordAfter},
    {Qt::Key_Backspace, Qt::ControlModifier, Erase::WordBefore},
};

// A line shows line breaks and other control characters as spaces, and keeps them; a
// cluster is drawn whole, so that the font engine places its marks.
QString shownCharacter(std::u16string_view cluster) {
  return controlsAsSpaces(cluster);
}

// The keypad flag is masked off so that the keypad's Delete counts as Delete. The other modifiers
// must match exactly: Ctrl+Shift+Y does not pass for Ctrl+Y.
bool isPlainKey(const QKeyEvent* event, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

}  // namespace

InputBox::InputBox(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // With compression on, Qt may merge several typed characters into one key event.
  setAttribute(Qt::WA_KeyCompression, false);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  box_.setListener(this);
  // Gives the model its font and width from the start, without waiting for a change event.
  fontChanged();
  InputBoxAccessible::install();
}

InputBox::~InputBox() {
  // The model is a member and outlives this body, so it must let go of the widget before the
  // widget is gone.
  box_.setListener(nullptr);
}

QString InputBox::text() const {
  return copyOf(box_.text());
}

void InputBox::setText(std::u16string_view text) {
  box_.setText(text);
}

QString InputBox::selectedText() const {
  return copyOf(box_.selectedText());
}

// Returns -1 when nothing is selected, since 0 is a valid start.
int InputBox::selectionStart() const {
  return hasSelectedText() ? toInt(box_.selectionStart()) : -1;
}

void InputBox::setSelection(std::size_t start, std::size_t length) {
  box_.setSelection(start, length);
}

void InputBox::selectAll() {
  box_.selectAll();
}

// Collapses the selection onto the caret, which stays where it is.
void InputBox::deselect() {
  box_.select(box_.caret(), box_.caret());
}

void InputBox::undo() {
  box_.undo();
}

void InputBox::redo() {
  box_.redo();
}

// The copy has to come before the removal, as copy reads the selected text from the model.
void InputBox::cut() {
  if (!hasSelectedText()) return;
  copy();
  box_.removeSelection();
}

void InputBox::copy() const {
  // Without a selection the clipboard keeps what it holds instead of being emptied.
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void InputBox::paste() {
  pasteFrom(false);
}

void InputBox::pasteFrom(bool primary) {
  const QString pasted =
      QGuiApplication::clipboard()->text(primary ? QClipboard::Selection : QClipboard::Clipboard);
  // An empty clipboard, or one that holds no text, leaves the model untouched.
  if (!pasted.isEmpty()) box_.insert(unitsOf(pasted));
}

void InputBox::removeSelection() {
  box_.removeSelection();
}

void InputBox::replaceText(std::size_t start, std::size_t length, std::u16string_view text) {
  box_.replace(start, length, text);
}

// The size hint depends on the font, so updateGeometry makes the layout ask for it again.
void InputBox::fontChanged() {
  box_.setFont(measureIn(font(), true));
  box_.setViewportWidth(textArea().width());
  updateGeometry();
}

void InputBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A style change counts as well, because the frame, and with it the width left for the text,
  // comes from the style.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fontChanged();
}

void InputBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The widget already has its new size when this event arrives, so textArea gives the new width.
  box_.setViewportWidth(textArea().width());
}

// Describes the box to the style as a sunken line edit. Painting, the text area and the size hint
// all start from this option, which keeps the frame and the text in agreement.
void InputBox::initFrameOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

// The style says where a line edit keeps its contents, and the margins come off that. Contents
// that start at x = 3 and are 100 wide give a text area that starts at 5 and is 96 wide.
QRectF InputBox::textArea() const {
  QStyleOptionFrame option;
  initFrameOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  return QRectF(contents).adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin,
                                   -kVerticalMargin);
}

double InputBox::textX(double x) const {
  return textArea().left() + x;
}

// The inverse of textX, without clamping: if the text area starts at 5, a pointer at 2 gives -3,
// which mouseMoveEvent takes as outside on the left.
double InputBox::modelX(double widgetX) const {
  return widgetX - textArea().left();
}

QSize InputBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  QStyleOptionFrame option;
  initFrameOption(&option);
  // The width is that of 17 letters x whatever the text, so typing does not disturb the layout.
  // With an x of 8 pixels it is 17 * 8 + 2 * 2 = 140, to which the style adds its frame.
  const QSize text(metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin,
                   metrics.height() + 2 * kVerticalMargin);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

QSize InputBox::minimumSizeHint() const {
  return QSize(fontMetrics().maxWidth(), sizeHint().height());
}

QRect InputBox::caretRect() const {
  const QRectF area = textArea();
  const QFontMetricsF metrics(font());
  // Centres the font's height in the area. The + 1 puts an odd spare pixel above the text: an area
  // of 20 and a font of 17 give floor(4 / 2) = 2 above and 1 below.
  const double top = area.top() + std::floor((area.height() - metrics.height() + 1) / 2);
  return QRect(static_cast<int>(std::floor(textX(box_.caretX()))), static_cast<int>(top), 1,
               static_cast<int>(std::ceil(metrics.height())));
}

QRect InputBox::characterRect(std::size_t offset) const {
  const auto x = box_.xOf(offset);
  // The model may have no x for an offset. The null rectangle tells the caller so, and the anchor
  // query and the accessible interface check for it.
  if (!x) return {};
  const QRect caret = caretRect();
  // At least one pixel wide, so that the rectangle is never empty in width: an advance of 0.3
  // rounds to 0 and becomes 1.
  return QRect(static_cast<int>(std::floor(textX(*x))), caret.top(),
               std::max(1, static_cast<int>(std::lround(box_.advanceAt(offset)))), caret.height());
}

// Only x counts on a single line: a point above or below the text finds the same offset as one on
// it.
std::size_t InputBox::offsetAt(QPoint point) const {
  return box_.offsetAt(modelX(point.x()));
}

void InputBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame option;
  initFrameOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

  const QRectF area = textArea();
  // Set after the panel is drawn, so that the frame is painted whole while a character half
  // scrolled out cannot run over it.
  painter.setClipRect(area);
  const QRect caret = caretRect();
  // drawText places text by its baseline. Deriving it from the caret's top keeps text, selection
  // and caret at the same height.
  const double baseline = caret.top() + QFontMetricsF(font()).ascent();
  // As an edit box does, the selection and the caret show only while the box has the focus.
  const bool focused = hasFocus();
  QFont preeditFont = font();
  preeditFont.setUnderline(true);
  const QColor text = palette().color(QPalette::Text);
  const QColor highlighted = palette().color(QPalette::HighlightedText);

  // Each cell is drawn at the x the model gives it, so what is painted agrees with the caret and
  // with mouse positions. The selection's background goes down before the character, or it would
  // cover it.
  for (const box::InputBox::Cell& cell : box_.visibleCells()) {
    const double x = textX(cell.x);
    const bool selected = focused && cell.selected;
    if (selected) {
      painter.fillRect(QRectF(x, caret.top(), cell.width, caret.height()),
                       palette().brush(QPalette::Highlight));
    }
    painter.setPen(selected ? highlighted : text);
    painter.setFont(cell.preedit ? preeditFont : font());
    painter.drawText(QPointF(x, baseline), shownCharacter(cell.text));
  }
  // Drawn last, on top of the text and the selection.
  if (focused && caretShown_) painter.fillRect(caret, text);
}

// Tells whether editKey would act on the key, without changing anything. The two must be kept in
// step: a key known only to editKey could be taken by a window shortcut, and one known only here
// would block that shortcut and then do nothing.
bool InputBox::handlesKey(const QKeyEvent* event) const {
  if (matchMove<Move>(*event, kKeyMoves)) return true;
  for (const KeyErase& e : kKeyErases)
    if (isPlainKey(event, e.key, e.modifiers)) return true;
  const QKeySequence::StandardKey edits[] = {QKeySequence::Undo,  QKeySequence::Redo,
                                             QKeySequence::Copy,  QKeySequence::Cut,
                                             QKeySequence::Paste, QKeySequence::SelectAll};
  for (QKeySequence::StandardKey key : edits)
    if (event->matches(key)) return true;
  return isPlainKey(event, Qt::Key_Y, Qt::ControlModifier) ||
         isPlainKey(event, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier) ||
         isPlainKey(event, Qt::Key_Insert, Qt::ShiftModifier) ||
         isPlainKey(event, Qt::Key_Insert, Qt::ControlModifier) ||
         isPlainKey(event, Qt::Key_Delete, Qt::ShiftModifier) || typedText(event);
}

bool InputBox::typedText(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Ctrl and Alt make shortcuts and access keys; AltGr arrives as both and types.
  const bool shortcut = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) ||
                        ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier));
  if (shortcut || event->text().isEmpty()) return false;
  // Some keys carry a control character as their text, and these must not be inserted: Enter gives
  // 0x0D, which is below 0x20.
  for (QChar c : event->text())
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// Tries moves, then commands, then erasing, and typing last. True means that the key belongs to
// the box, even if it had nothing to do, such as a copy without a selection. On false
// keyPressEvent passes the key on.
bool InputBox::editKey(QKeyEvent* event) {
  if (const auto matched = matchMove<Move>(*event, kKeyMoves)) {
    box_.move(matched->command, matched->extend);
    // The primary selection follows what is selected by keyboard as well as by mouse.
    if (matched->extend) offerPrimarySelection();
    return true;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    box_.selectAll();
    offerPrimarySelection();
  } else if (event->matches(QKeySequence::Undo)) {
    undo();
  } else if (event->matches(QKeySequence::Redo) ||
             isPlainKey(event, Qt::Key_Y, Qt::ControlModifier) ||
             isPlainKey(event, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)) {
    redo();
  } else if (event->matches(QKeySequence::Copy) ||
             isPlainKey(event, Qt::Key_Insert, Qt::ControlModifier)) {
    copy();
  } else if (event->matches(QKeySequence::Cut) ||
             isPlainKey(event, Qt::Key_Delete, Qt::ShiftModifier)) {
    cut();
  } else if (event->matches(QKeySequence::Paste) ||
             isPlainKey(event, Qt::Key_Insert, Qt::ShiftModifier)) {
    paste();
  } else {
    for (const KeyErase& e : kKeyErases) {
      if (!isPlainKey(event, e.key, e.modifiers)) continue;
      box_.erase(e.command);
      return true;
    }
    if (!typedText(event)) return false;
    box_.insert(unitsOf(event->text()));
  }
  return true;
}

bool InputBox::event(QEvent* event) {
  // The box's own keys come before the window's shortcuts; Enter, Esc, Tab and the access
  // keys are not among them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (handlesKey(key)) {
      // Accepting the override makes Qt deliver the key as an ordinary press instead of triggering
      // a shortcut. The edit waits for keyPressEvent, or it would happen twice.
      key->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void InputBox::keyPressEvent(QKeyEvent* event) {
  if (editKey(event)) {
    restartBlinking();
    event->accept();
    return;
  }
  // Enter, Esc and the rest belong to the window.
  event->ignore();
}

void InputBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  // An empty commit still matters when a composition is open or text is to be replaced: a start of
  // -3 and a length of 3 ask for the three units before the caret to go. It comes before the new
  // preedit is set, the order Qt prescribes for this event.
  if (!commit.isEmpty() || event->replacementLength() > 0 || !box_.preedit().empty()) {
    box_.commit(unitsOf(commit), event->replacementStart(), toOffset(event->replacementLength()));
  }
  // Without a Cursor attribute the caret stands after the last composed unit.
  int cursor = toInt(static_cast<std::size_t>(event->preeditString().size()));
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) cursor = attribute.start;
    // This attribute selects in the text itself, so it counts only when nothing is being composed.
    if (attribute.type == QInputMethodEvent::Selection && event->preeditString().isEmpty()) {
      box_.select(toOffset(attribute.start), toOffset(attribute.start + attribute.length));
    }
  }
  // Runs for an empty string too, since that is how the input method says that the composition is
  // over.
  box_.setPreedit(unitsOf(event->preeditString()), toOffset(cursor));
  restartBlinking();
  event->accept();
}

QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const std::u16string_view all = box_.text();
  const std::size_t caret = box_.caret();
  // The surrounding text starts and ends on character boundaries near the caret.
  std::size_t from = caret > kSurrounding ? caret - kSurrounding : 0;
  // A low surrogate here would be the second half of a pair, so the window starts one unit
  // earlier. With the caret at 1000 it starts at 744, or at 743 if unit 744 is a low surrogate.
  if (from > 0 && box::isLowSurrogate(all[from])) --from;
  std::size_t to = std::min(all.size(), caret + kSurrounding);
  // The end is exclusive, so a low surrogate at this index means that the first half is already
  // inside, and the second is taken in too.
  if (to < all.size() && box::isLowSurrogate(all[to])) ++to;
  // Positions are given relative to the surrounding text, not the whole line. With a window from
  // 744 to 1256, a caret at 1000 becomes 256, and an anchor at 100 is held to the window's start
  // and becomes 0.
  const auto clampToSurrounding = [&](std::size_t offset) {
    return toInt(std::clamp(offset, from, to) - from);
  };
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return caretRect();
    case Qt::ImAnchorRectangle:
      return characterRect(box_.anchor()).isNull() ? caretRect() : characterRect(box_.anchor());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return clampToSurrounding(caret);
    case Qt::ImAnchorPosition:
      return clampToSurrounding(box_.anchor());
    case Qt::ImAbsolutePosition:
      // Counted from the start of the whole text, unlike ImCursorPosition.
      return toInt(caret);
    case Qt::ImSurroundingText:
      return copyOf(all.substr(from, to - from));
    case Qt::ImTextBeforeCursor:
      return copyOf(all.substr(from, caret - from));
    case Qt::ImTextAfterCursor:
      return copyOf(all.substr(caret, to - caret));
    case Qt::ImCurrentSelection:
      return selectedText();
    case Qt::ImMaximumTextLength:
      return QVariant();  // no cap
    case Qt::ImReadOnly:
      return false;
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void InputBox::updateInputMethod() const {
  // The input method serves the focused widget, so a change without the focus has nobody to tell.
  // focusInEvent calls this once the focus arrives.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void InputBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  restartBlinking();
  update();
  updateInputMethod();
  // Emitted last, so that a handler finds the caret and the input method already set up.
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

void InputBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  blink_.stop();
  // Repaints the whole box, because the selection disappears along with the caret.
  update();
}

// Shows the caret at once and begins a new phase, so that it stays visible while the user works.
// The flash time covers on and off together, hence the half: 1000 ms toggles the caret every 500.
// With a time of zero the timer stops and the caret stays on.
void InputBox::restartBlinking() {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  update(caretRect());
}

void InputBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    update(caretRect());
  } else if (event->timerId() == dragScroll_.timerId()) {
    // A pointer resting outside the box sends no move events, so each tick repeats the drag to the
    // last known point.
    box_.dragTo(modelX(dragPoint_.x()));
  } else {
    QWidget::timerEvent(event);
  }
}

void InputBox::mousePressEvent(QMouseEvent* event) {
  const double x = modelX(event->position().x());
  if (event->button() == Qt::LeftButton) {
    box_.pressAt(x, event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
  } else if (event->button() == Qt::MiddleButton &&
             QGuiApplication::clipboard()->supportsSelection()) {
    // The X habit: the middle button pastes the primary selection where it is pressed.
    box_.pressAt(x, false);
    pasteFrom(true);
  }
  restartBlinking();
}

void InputBox::mouseMoveEvent(QMouseEvent* event) {
  // dragging_ says that a left press in this box began the drag, and buttons() that the button is
  // still down.
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  dragPoint_ = event->position();
  const double x = modelX(dragPoint_.x());
  box_.dragTo(x);
  const bool outside = x < 0 || x > box_.viewportWidth();
  // Started only when idle: a restart on each move would put off the next tick for as long as the
  // pointer moves. In a viewport 96 wide, -3 and 97 are outside and 96 is not.
  if (outside && !dragScroll_.isActive()) dragScroll_.start(kDragScrollMs, this);
  if (!outside) dragScroll_.stop();
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  // Otherwise the ticks would go on dragging the selection after the button is up.
  dragScroll_.stop();
  offerPrimarySelection();
}

// The first click's release has cleared dragging_ and nothing sets it here, so moving the pointer
// before the second release leaves the word selected.
void InputBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  box_.selectWordAt(modelX(event->position().x()));
  offerPrimarySelection();
}

// Fills the buffer that a middle click pastes from, on platforms that have one. An empty selection
// leaves the earlier offer in place.
void InputBox::offerPrimarySelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelectedText() && clipboard->supportsSelection())
    clipboard->setText(selectedText(), QClipboard::Selection);
}

void InputBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool selection = hasSelectedText();
  const bool clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
  // The enabled states are taken once, as the menu opens. The menu can live on the stack because
  // exec returns only after it has closed.
  const auto add = [&](const QString& label, QKeySequence shortcut, bool enabled, auto slot) {
    QAction* action = menu.addAction(label, this, slot);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
  };
  add(viewOf(box::kUndoLabel), QKeySequence::Undo, box_.canUndo(), &InputBox::undo);
  // Names Ctrl+Y outright rather than the platform's redo binding; editKey accepts it on every
  // platform.
  add(viewOf(box::kRedoLabel), QKeySequence(Qt::CTRL | Qt::Key_Y), box_.canRedo(), &InputBox::redo);
  menu.addSeparator();
  add(viewOf(box::kCutLabel), QKeySequence::Cut, selection, &InputBox::cut);
  add(viewOf(box::kCopyLabel), QKeySequence::Copy, selection, &InputBox::copy);
  add(viewOf(box::kPasteLabel), QKeySequence::Paste, clipboardHasText, &InputBox::paste);
  add(viewOf(box::kDeleteLabel), QKeySequence(), selection, &InputBox::removeSelection);
  menu.addSeparator();
  add(viewOf(box::kSelectAllLabel), QKeySequence::SelectAll, box_.size() > 0, &InputBox::selectAll);
  menu.exec(event->globalPos());
}

void InputBox::textChanged(std::size_t offset, std::u16string_view removed,
                           std::u16string_view inserted) {
  update();
  updateInputMethod();
  // The strings below are copied only when assistive technology is listening.
  if (!QAccessible::isActive()) return;
  // At most one event goes out for a change: an update when text is replaced, as when typing over
  // a selection, otherwise a removal or an insertion.
  if (!removed.empty() && !inserted.empty()) {
    QAccessibleTextUpdateEvent changed(this, toInt(offset), copyOf(removed), copyOf(inserted));
    QAccessible::updateAccessibility(&changed);
  } else if (!removed.empty()) {
    QAccessibleTextRemoveEvent gone(this, toInt(offset), copyOf(removed));
    QAccessible::updateAccessibility(&gone);
  } else if (!inserted.empty()) {
    QAccessibleTextInsertEvent added(this, toInt(offset), copyOf(inserted));
    QAccessible::updateAccessibility(&added);
  }
}

void InputBox::selectionChanged() {
  update();
  updateInputMethod();
  if (!QAccessible::isActive()) return;
  QAccessibleTextSelectionEvent selection(this, toInt(box_.selectionStart()),
                                          toInt(box_.selectionEnd()));
  QAccessible::updateAccessibility(&selection);
  // The caret may stand at either end of the selection, which its start and end alone do not tell.
  QAccessibleTextCursorEvent cursor(this, toInt(box_.caret()));
  QAccessible::updateAccessibility(&cursor);
}

// Scrolling moves the caret on screen without changing text or selection, so the input method
// needs its new rectangle.
void InputBox::viewChanged() {
  update();
  updateInputMethod();
}

}  // namespace velorin::qt
