/*
 * Turns Qt's events into calls on the portable editor, and serves as the host that the editor asks
 * for clipboards, timers, menus and drags. Key presses go to the editor as they are; pointer and
 * drop positions are first mapped from the box to the surface, then to the model's text area.
 * Changes come back through the host's notifications, which repaint the surface and, while
 * accessibility is active, tell screen readers. The surface is either the box itself, painted in
 * paintEvent, or another widget whose paint and wheel events are taken over in eventFilter.
 */
#include "window/qt/box_widget.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include "window/qt/focus_reason.h"
#include "window/qt/key_map.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

bool typesText(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Ctrl and Alt make shortcuts and access keys; AltGr arrives as both and types.
  const bool shortcut = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) ||
                        ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier));
  if (shortcut || event.text().isEmpty()) return false;
  // Backspace, Enter, Esc and Delete can carry text too, as control characters (0x08, 0x0D, 0x1B,
  // 0x7F). One such character refuses the whole text, so these keys are left to the bindings or
  // the window.
  for (QChar c : event.text())
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

}  // namespace

BoxWidget::BoxWidget(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void BoxWidget::setSurface(QWidget* surface) {
  surface_ = surface;
  // Another widget gets its own paint and wheel events, so the box has to watch it to draw there.
  // The box as its own surface needs no filter: its handlers are called directly.
  if (surface_ != this) surface_->installEventFilter(this);
}

std::u16string BoxWidget::textBetween(std::size_t start, std::size_t end) const {
  // The editor takes a start and a length. The min keeps the unsigned subtraction from wrapping: 2
  // to 6 gives length 4, and a reversed 5 to 3 gives 3 - 3 = 0.
  return editor().text(start, end - std::min(start, end));
}

int BoxWidget::selectionStart() const {
  return hasSelectedText() ? toInt(selection().start()) : -1;
}

box::Point BoxWidget::modelPoint(QPointF surfacePoint) const {
  // With the text area at (4, 2) on the surface, the surface point (10, 5) is (6, 3) to the model.
  const QPointF at = surfacePoint - textOrigin();
  return {at.x(), at.y()};
}

std::size_t BoxWidget::offsetAt(QPoint surfacePoint) const {
  return offsetAtModel(modelPoint(surfacePoint));
}

QPointF BoxWidget::surfacePoint(QPointF boxPoint) const {
  // pos() is relative to the surface's parent, so this holds for a surface that is a direct child
  // of the box.
  return surface_ == this ? boxPoint : boxPoint - QPointF(surface_->pos());
}

// Called after a key, a click or a focus change, so that the caret starts from its visible phase
// and does not vanish just as the user acts.
void BoxWidget::restartBlinking() {
  caretPhase_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    // The flash time covers a whole cycle, shown and hidden, so each phase gets half: 1000 ms
    // gives a tick every 500 ms. With a flash time of zero or less no timer runs, and the caret
    // stays shown because the phase was set to true above.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  surface_->update(caretRect());
}

bool BoxWidget::caretShown() const {
  return hasFocus() && caretPhase_;
}

bool BoxWidget::selectionShown() const {
  if (hasFocus()) return true;
#ifdef Q_OS_WIN
  return false;
#else
  // An inactive window still remembers which child had its focus, so only that box keeps its
  // highlight. A box that lost the focus to a neighbour in an active window does not.
  return !isActiveWindow() && window()->focusWidget() == this;
#endif
}

void BoxWidget::drawCells(QPainter& painter, const std::vector<Cell>& cells, QPointF origin,
                          double height, double ascent,
                          std::span<const box::PreeditFormat> preeditFormats) {
  // Setting the font throws away the painter's cached glyphs, so it is done once after each font
  // or style change rather than for each row; changeEvent clears the flag.
  if (!cellFontSet_) {
    cellPainter_.setFont(font());
    cellFontSet_ = true;
  }
  cellPainter_.draw(painter, cells, origin, height, ascent, palette(), selectionShown(),
                    preeditFormats);
}

void BoxWidget::textChanged(std::size_t offset, std::u16string_view removed,
                            std::u16string_view inserted) {
  surface_->update(textRect());
  if (!QAccessible::isActive()) return;
  // A replacement goes out as one update rather than as a removal and an insertion. When both
  // texts are empty no notice is sent, though the repaint has been asked for.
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

void BoxWidget::selectionChanged() {
  surface_->update(textRect());
  if (!QAccessible::isActive()) return;
  const box::Selection now = selection();
  QAccessibleTextSelectionEvent selected(this, toInt(now.start()), toInt(now.end()));
  QAccessible::updateAccessibility(&selected);
  // The selection's start and end do not tell which of them the caret is at, so the caret is sent
  // on its own.
  QAccessibleTextCursorEvent cursor(this, toInt(now.caret));
  QAccessible::updateAccessibility(&cursor);
}

void BoxWidget::viewChanged() {
  surface_->update(textRect());
}

void BoxWidget::setClipboard(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(copyOf(text));
}

std::optional<std::u16string> BoxWidget::clipboardText() const {
  const QString text = QGuiApplication::clipboard()->text();
  // An empty clipboard and one that holds no text look alike here; both give no value.
  if (text.isEmpty()) return std::nullopt;
  return text.toStdU16String();
}

void BoxWidget::setPrimarySelection(std::u16string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Platforms without a primary selection, such as Windows, leave the call without effect.
  if (!clipboard->supportsSelection()) return;
  clipboard->setText(copyOf(text), QClipboard::Selection);
}

std::optional<std::u16string> BoxWidget::primarySelectionText() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return std::nullopt;
  const QString text = clipboard->text(QClipboard::Selection);
  if (text.isEmpty()) return std::nullopt;
  return text.toStdU16String();
}

double BoxWidget::dragStartDistance() const {
  return QGuiApplication::styleHints()->startDragDistance();
}

box::DropEffect BoxWidget::dragOut(std::u16string_view text, bool mayMove) {
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setText(copyOf(text));
  drag->setMimeData(mime);
  const Qt::DropActions allowed = mayMove ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
  // exec() returns only when the drag is over, and events are handled meanwhile. Qt disposes of
  // the drag object, which owns its mime data. A cancelled or refused drag falls to the default
  // and reports None.
  switch (drag->exec(allowed, mayMove ? Qt::MoveAction : Qt::CopyAction)) {
    case Qt::MoveAction:
      return box::DropEffect::Move;
    case Qt::CopyAction:
      return box::DropEffect::Copy;
    default:
      return box::DropEffect::None;
  }
}

void BoxWidget::startTicker(int intervalMs) {
  ticker_.start(intervalMs, this);
}

void BoxWidget::stopTicker() {
  ticker_.stop();
}

int BoxWidget::doubleClickMs() const {
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

double BoxWidget::doubleClickDistance() const {
  return QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

std::optional<box::Command> BoxWidget::chooseFromMenu(std::span<const box::MenuEntry> entries,
                                                      box::Point) {
  QMenu menu(this);
  for (const box::MenuEntry& entry : entries) {
    if (entry.separatorBefore) menu.addSeparator();
    QAction* action = menu.addAction(viewOf(entry.label));
    if (entry.shortcut) action->setShortcut(sequenceOf(*entry.shortcut));
    action->setEnabled(entry.enabled);
    action->setData(static_cast<int>(entry.command));
  }
  // The editor's point is left unused: menuAt_, set by contextMenuEvent, already holds the place
  // in screen coordinates. exec() blocks until the menu closes and gives null when it is dismissed
  // without a choice.
  const QAction* chosen = menu.exec(menuAt_);
  if (chosen == nullptr) return std::nullopt;
  return static_cast<box::Command>(chosen->data().toInt());
}

void BoxWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // With a separate surface only the frame is drawn here; the text is painted when the surface's
  // own paint event reaches eventFilter.
  if (surface_ != this) return;
  QPainter painter(this);
  paintText(painter);
}

bool BoxWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != surface_ || surface_ == this) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      QPainter painter(surface_);
      paintText(painter);
      // Stops the surface's own paint handler from running over the text just drawn.
      return true;
    }
    case QEvent::Wheel:
      // The box's, as a scroll area takes its viewport's wheel.
      wheelEvent(static_cast<QWheelEvent*>(event));
      return true;
    default:
      return QFrame::eventFilter(watched, event);
  }
}

// Mirrors the tests of keyPressEvent but only asks whether the key is bound, without running it. A
// read-only box does not claim plain letters, so they stay free for the window's shortcuts.
bool BoxWidget::claimsKey(const QKeyEvent& event) const {
  if (editable() && typesText(event)) return true;
  const std::optional<PortableKey> key = portableKey(event);
  return key && editor().binds(key->key, key->modifiers);
}

bool BoxWidget::event(QEvent* event) {
  // The box's own keys come before the window's shortcuts; Enter, Esc, Tab and the access
  // keys are not among them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (claimsKey(*key)) {
      // Accepting the override makes Qt deliver the key as an ordinary press, which then arrives
      // in keyPressEvent, instead of firing a shortcut.
      key->accept();
      return true;
    }
  }
  return QFrame::event(event);
}

void BoxWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<PortableKey> key = portableKey(*event);
  // Bindings are tried first, and the key's text is typed only if none handled it, so one press
  // never does both.
  const bool handled = (key && editor().pressKey(key->key, key->modifiers)) ||
                       (editable() && typesText(*event) && typeText(event->text()));
  if (!handled) {
    // Enter, Esc and the rest belong to the window.
    event->ignore();
    return;
  }
  event->accept();
  restartBlinking();
}

void BoxWidget::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  restartBlinking();
  // The whole surface, not just the caret, because selectionShown() depends on the focus.
  surface_->update();
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

void BoxWidget::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  blink_.stop();
  surface_->update();
}

void BoxWidget::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // Cleared before fontChanged(), so that any drawing from then on picks up the new font.
      cellFontSet_ = false;
      fontChanged();
      break;
    case QEvent::ActivationChange:
      surface_->update();  // the selection's colours follow the window's activation
      break;
    default:
      break;
  }
}

void BoxWidget::timerEvent(QTimerEvent* event) {
  // Both timers arrive here and are told apart by id; unknown ids go to the base class.
  if (event->timerId() == blink_.timerId()) {
    caretPhase_ = !caretPhase_;
    surface_->update(caretRect());
  } else if (event->timerId() == ticker_.timerId()) {
    editor().tick();
  } else {
    QFrame::timerEvent(event);
  }
}

void BoxWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF point = surfacePoint(event->position());
  if (event->button() == Qt::LeftButton) {
    editor().pointerPressed(modelPoint(point), event->modifiers() & Qt::ShiftModifier,
                            static_cast<long long>(event->timestamp()));
  } else if (event->button() == Qt::MiddleButton && editable() &&
             QGuiApplication::clipboard()->supportsSelection()) {
    // The X habit: the middle button pastes the primary selection where it is pressed.
    insertAt(point, QGuiApplication::clipboard()->text(QClipboard::Selection).toStdU16String());
  }
  restartBlinking();
}

void BoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press: a double click at least, which a press soon
  // after makes a triple one.
  if (event->button() != Qt::LeftButton) return mousePressEvent(event);
  // The final 2 is the click count already known from Qt.
  editor().pointerPressed(modelPoint(surfacePoint(event->position())), false,
                          static_cast<long long>(event->timestamp()), 2);
  restartBlinking();
}

void BoxWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  editor().pointerMoved(modelPoint(surfacePoint(event->position())));
}

void BoxWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) editor().pointerReleased();
}

void BoxWidget::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->pos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // The menu key opens it at the caret, as in a line edit, wherever Qt has put the event
    // (the middle of a box that is no input method's).
    const QRect caret = caretRect();
    // caretRect() is in surface coordinates while `at` is in the box's, hence the mapping. A caret
    // scrolled out of sight gives a null rectangle, and the event's own position is kept.
    if (!caret.isNull()) at = surface_->mapTo(this, caret.center());
  }
  // Has to be stored before the editor is called, since chooseFromMenu reads it to place the menu.
  menuAt_ = mapToGlobal(at);
  editor().openContextMenu(modelPoint(surfacePoint(at)));
}

void BoxWidget::insertAt(QPointF point, std::u16string_view text) {
  const std::size_t at = offsetAt(point.toPoint());
  // Collapses the selection to the insertion point first, so that the text goes in there and does
  // not replace what was selected elsewhere.
  editor().select(at, at);
  editor().insertStep(text);
}

void BoxWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (editable() && event->mimeData()->hasText()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void BoxWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (!editable() || !event->mimeData()->hasText()) return event->ignore();
  // The caret shows where the text will go.
  const std::size_t at = offsetAt(surfacePoint(event->position()).toPoint());
  editor().select(at, at);
  event->acceptProposedAction();
}

void BoxWidget::dropEvent(QDropEvent* event) {
  if (!editable() || !event->mimeData()->hasText()) return event->ignore();
  const QString dropped = event->mimeData()->text();
  const std::size_t at = offsetAt(surfacePoint(event->position()).toPoint());
  // Out of this box and back is a move unless Ctrl makes it a copy, as in a line edit.
  const bool here = event->source() == this;
  // dragOut names this box as the drag's source, so text dragged within the box is recognised;
  // text from another box or program is never treated as a move here.
  const bool move = here && event->dropAction() == Qt::MoveAction;
  if (!editor().drop(at, unitsOf(dropped), move)) return event->ignore();
  if (here) {
    // The action set here is what exec() returns in dragOut, so the dragging side learns whether
    // the text was moved or copied.
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
  } else {
    event->acceptProposedAction();
  }
}

}  // namespace velorin::qt
