#include "window/qt/input_box.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "window/box/menu_labels.h"
#include "window/box/text_steps.h"
#include "window/qt/box_accessible.h"
#include "window/qt/font_measure.h"
#include "window/qt/key_moves.h"

namespace velorin::qt {

namespace {

// As a line edit lays out its text inside the frame.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// What an input method sees around the caret: enough for its corrections, never the whole
// of a long line on every key.
constexpr std::size_t kSurrounding = 256;

using Move = box::InputBox::Move;
using Erase = box::InputBox::Erase;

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

const KeyErase kKeyErases[] = {
    {Qt::Key_Delete, Qt::NoModifier, Erase::CharacterAfter},
    {Qt::Key_Backspace, Qt::NoModifier, Erase::CharacterBefore},
    {Qt::Key_Backspace, Qt::ShiftModifier, Erase::CharacterBefore},
    {Qt::Key_Delete, Qt::ControlModifier, Erase::WordAfter},
    {Qt::Key_Backspace, Qt::ControlModifier, Erase::WordBefore},
};

bool isPlainKey(const QKeyEvent* event, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

// The X11 key, whatever the platform theme binds.
bool isDeleteToEnd(const QKeyEvent* event) {
  return event->matches(QKeySequence::DeleteEndOfLine) ||
         isPlainKey(event, Qt::Key_K, Qt::ControlModifier);
}

}  // namespace

InputBox::InputBox(QWidget* parent) : BoxWidget(parent) {
  setFrameStyle(QFrame::NoFrame);
  setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression, false);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  box_.setListener(this);
  fontChanged();
  BoxAccessible::install();
}

InputBox::~InputBox() {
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

void InputBox::setSelection(std::size_t start, std::size_t length) {
  box_.setSelection(start, length);
}

void InputBox::selectAll() {
  box_.selectAll();
}

void InputBox::deselect() {
  box_.select(box_.caret(), box_.caret());
}

void InputBox::select(std::size_t anchor, std::size_t caret) {
  box_.select(anchor, caret);
}

std::u16string InputBox::textBetween(std::size_t start, std::size_t end) const {
  return box_.text().substr(start, end - start);
}

void InputBox::scrollToOffset(std::size_t offset) {
  // Moving the caret there is what brings a stretch of a line into view.
  box_.setSelection(offset, 0);
}

void InputBox::undo() {
  box_.undo();
}

void InputBox::redo() {
  box_.redo();
}

void InputBox::cut() {
  if (!hasSelectedText()) return;
  copy();
  box_.removeSelection();
}

void InputBox::copy() const {
  copyToClipboard(box_.selectedText());
}

void InputBox::paste() {
  const std::u16string pasted = clipboardText(false);
  if (!pasted.empty()) box_.insert(pasted);
}

void InputBox::insertAt(QPointF point, std::u16string_view text) {
  box_.pressAt(modelX(point.x()), false);
  // One step of its own, apart from the typing around it.
  if (!text.empty()) box_.replace(box_.caret(), 0, text);
}

// Ctrl+K: as a line edit does on X11, the rest of the line goes to the clipboard.
void InputBox::deleteToEnd() {
  const std::size_t caret = box_.caret();
  if (caret >= box_.size()) return;
  copyToClipboard(textBetween(caret, box_.size()));
  box_.replace(caret, box_.size() - caret, {});
}

void InputBox::removeSelection() {
  box_.removeSelection();
}

void InputBox::replaceText(std::size_t start, std::size_t length, std::u16string_view text) {
  box_.replace(start, length, text);
}

void InputBox::fontChanged() {
  box_.setFont(measureIn(font(), true));
  box_.setViewportWidth(textArea().width());
  updateGeometry();
}

void InputBox::resizeEvent(QResizeEvent* event) {
  BoxWidget::resizeEvent(event);
  box_.setViewportWidth(textArea().width());
}

void InputBox::initFrameOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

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

double InputBox::modelX(double widgetX) const {
  return widgetX - textArea().left();
}

QSize InputBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  QStyleOptionFrame option;
  initFrameOption(&option);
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
  const double top = area.top() + std::floor((area.height() - metrics.height() + 1) / 2);
  return QRect(static_cast<int>(std::floor(textX(box_.caretX()))), static_cast<int>(top), 1,
               static_cast<int>(std::ceil(metrics.height())));
}

QRect InputBox::characterRect(std::size_t offset) const {
  const auto x = box_.xOf(offset);
  if (!x) return {};
  const QRect caret = caretRect();
  return QRect(static_cast<int>(std::floor(textX(*x))), caret.top(),
               std::max(1, static_cast<int>(std::lround(box_.advanceAt(offset)))), caret.height());
}

std::size_t InputBox::offsetAt(QPoint point) const {
  return box_.offsetAt(modelX(point.x()));
}

void InputBox::paintText(QPainter& painter) {
  QStyleOptionFrame option;
  initFrameOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

  const QRectF area = textArea();
  painter.setClipRect(area);
  const QRect caret = caretRect();
  std::vector<Cell> cells;
  for (const box::InputBox::Cell& cell : box_.visibleCells())
    cells.push_back({cell.text, cell.x, cell.width, cell.selected, cell.preedit});
  drawCells(painter, cells, QPointF(area.left(), caret.top()), caret.height(),
            QFontMetricsF(font()).ascent());
  if (caretShown()) painter.fillRect(caret, palette().color(QPalette::Text));
}

bool InputBox::claimsKey(const QKeyEvent& pressed) const {
  const QKeyEvent* event = &pressed;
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
         isPlainKey(event, Qt::Key_Delete, Qt::ShiftModifier) || isDeleteToEnd(event) ||
         typedText(event);
}

bool InputBox::typedText(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Ctrl and Alt make shortcuts and access keys; AltGr arrives as both and types.
  const bool shortcut = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) ||
                        ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier));
  if (shortcut || event->text().isEmpty()) return false;
  for (QChar c : event->text())
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

bool InputBox::handleKey(QKeyEvent* event) {
  if (const auto matched = matchMove<Move>(*event, kKeyMoves)) {
    box_.move(matched->command, matched->extend);
    return true;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    box_.selectAll();
  } else if (isDeleteToEnd(event)) {
    deleteToEnd();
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

void InputBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty() || event->replacementLength() > 0 || !box_.preedit().empty()) {
    box_.commit(unitsOf(commit), event->replacementStart(), toOffset(event->replacementLength()));
  }
  int cursor = toInt(static_cast<std::size_t>(event->preeditString().size()));
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) cursor = attribute.start;
    if (attribute.type == QInputMethodEvent::Selection && event->preeditString().isEmpty()) {
      box_.select(toOffset(attribute.start), toOffset(attribute.start + attribute.length));
    }
  }
  box_.setPreedit(unitsOf(event->preeditString()), toOffset(cursor));
  restartBlinking();
  event->accept();
}

QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const std::u16string_view all = box_.text();
  const std::size_t caret = box_.caret();
  // The surrounding text starts and ends on character boundaries near the caret.
  std::size_t from = caret > kSurrounding ? caret - kSurrounding : 0;
  if (from > 0 && box::isLowSurrogate(all[from])) --from;
  std::size_t to = std::min(all.size(), caret + kSurrounding);
  if (to < all.size() && box::isLowSurrogate(all[to])) ++to;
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
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void InputBox::focusInEvent(QFocusEvent* event) {
  BoxWidget::focusInEvent(event);
  updateInputMethod();
}

void InputBox::pressAt(QPointF point, bool extend) {
  box_.pressAt(modelX(point.x()), extend);
}

bool InputBox::dragTo(QPointF point) {
  const double x = modelX(point.x());
  box_.dragTo(x);
  return x < 0 || x > box_.viewportWidth();
}

void InputBox::doubleClickAt(QPointF point) {
  box_.selectWordAt(modelX(point.x()));
}

std::vector<BoxWidget::MenuEntry> InputBox::menuEntries() {
  const bool selection = hasSelectedText();
  const bool clipboardHasText = !clipboardText(false).empty();
  return {
      {box::kUndoLabel, QKeySequence::Undo, box_.canUndo(), [this] { undo(); }},
      {box::kRedoLabel, QKeySequence(Qt::CTRL | Qt::Key_Y), box_.canRedo(), [this] { redo(); }},
      {box::kCutLabel, QKeySequence::Cut, selection, [this] { cut(); }, true},
      {box::kCopyLabel, QKeySequence::Copy, selection, [this] { copy(); }},
      {box::kPasteLabel, QKeySequence::Paste, clipboardHasText, [this] { paste(); }},
      {box::kDeleteLabel, QKeySequence(), selection, [this] { removeSelection(); }},
      {box::kSelectAllLabel, QKeySequence::SelectAll, box_.size() > 0, [this] { selectAll(); },
       true},
  };
}

void InputBox::textChanged(std::size_t offset, std::u16string_view removed,
                           std::u16string_view inserted) {
  update();
  updateInputMethod();
  announceTextChanged(offset, removed, inserted);
}

void InputBox::selectionChanged() {
  updateInputMethod();
  announceSelection();
}

void InputBox::viewChanged() {
  update();
  updateInputMethod();
}

}  // namespace velorin::qt
