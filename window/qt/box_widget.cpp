#include "window/qt/box_widget.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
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

#include "window/qt/focus_reason.h"
#include "window/qt/text_view.h"

namespace velorin::qt {

namespace {

constexpr int kDragScrollMs = 50;

// A line shows line breaks and other control characters as spaces, and keeps them.
QString shownCharacter(std::u16string_view character) {
  if (character.size() == 1 && (character[0] < 0x20 || character[0] == 0x7F))
    return QStringLiteral(" ");
  return viewOf(character);
}

// What goes to the clipboard: the text's own CR LF on Windows, LF elsewhere, where a paste
// into an editor would show every CR.
QString forClipboard(std::u16string_view text) {
  QString copied = copyOf(text);
#ifndef Q_OS_WIN
  copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
  return copied;
}

}  // namespace

BoxWidget::BoxWidget(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void BoxWidget::setSurface(QWidget* surface) {
  surface_ = surface;
  if (surface_ != this) surface_->installEventFilter(this);
}

std::size_t BoxWidget::selectionEnd() const {
  return std::max(anchorPosition(), caretPosition());
}

int BoxWidget::selectionStart() const {
  return hasSelectedText() ? toInt(std::min(anchorPosition(), caretPosition())) : -1;
}

std::size_t BoxWidget::selectionLength() const {
  const std::size_t anchor = anchorPosition();
  const std::size_t caret = caretPosition();
  return anchor > caret ? anchor - caret : caret - anchor;
}

void BoxWidget::replaceText(std::size_t, std::size_t, std::u16string_view) {}

QPointF BoxWidget::surfacePoint(QPointF boxPoint) const {
  return surface_ == this ? boxPoint : boxPoint - QPointF(surface_->pos());
}

void BoxWidget::restartBlinking() {
  caretPhase_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  surface_->update(caretRect());
}

void BoxWidget::stopBlinking() {
  blink_.stop();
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
  return !isActiveWindow() && window()->focusWidget() == this;
#endif
}

void BoxWidget::drawCells(QPainter& painter, const std::vector<Cell>& cells, QPointF origin,
                          double height, double ascent) const {
  const QColor text = palette().color(QPalette::Text);
  const QColor highlighted = palette().color(QPalette::HighlightedText);
  const bool showSelection = selectionShown();
  QFont underlined = font();
  underlined.setUnderline(true);
  for (const Cell& cell : cells) {
    const double x = origin.x() + cell.x;
    const bool selected = showSelection && cell.selected;
    if (selected) {
      painter.fillRect(QRectF(x, origin.y(), cell.width, height),
                       palette().brush(QPalette::Highlight));
    }
    painter.setPen(selected ? highlighted : text);
    painter.setFont(cell.underlined ? underlined : font());
    painter.drawText(QPointF(x, origin.y() + ascent), shownCharacter(cell.text));
  }
}

void BoxWidget::copyToClipboard(std::u16string_view text) const {
  if (!text.empty()) QGuiApplication::clipboard()->setText(forClipboard(text));
}

void BoxWidget::offerPrimarySelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!hasSelectedText() || !clipboard->supportsSelection()) return;
  const std::size_t start = std::min(anchorPosition(), caretPosition());
  clipboard->setText(forClipboard(textBetween(start, selectionEnd())), QClipboard::Selection);
}

std::u16string BoxWidget::clipboardText(bool primary) const {
  return QGuiApplication::clipboard()
      ->text(primary ? QClipboard::Selection : QClipboard::Clipboard)
      .toStdU16String();
}

void BoxWidget::announceTextChanged(std::size_t offset, std::u16string_view removed,
                                    std::u16string_view inserted) {
  if (!QAccessible::isActive()) return;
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

void BoxWidget::announceSelection() {
  surface_->update();
  if (!QAccessible::isActive()) return;
  const std::size_t start = std::min(anchorPosition(), caretPosition());
  QAccessibleTextSelectionEvent selection(this, toInt(start), toInt(selectionEnd()));
  QAccessible::updateAccessibility(&selection);
  QAccessibleTextCursorEvent cursor(this, toInt(caretPosition()));
  QAccessible::updateAccessibility(&cursor);
}

void BoxWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (surface_ != this) return;
  QPainter painter(this);
  paintText(painter);
}

bool BoxWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && surface_ != this && event->type() == QEvent::Paint) {
    QPainter painter(surface_);
    paintText(painter);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

bool BoxWidget::event(QEvent* event) {
  // The box's own keys come before the window's shortcuts; Enter, Esc, Tab and the access
  // keys are not among them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (claimsKey(*key)) {
      key->accept();
      return true;
    }
  }
  return QFrame::event(event);
}

void BoxWidget::keyPressEvent(QKeyEvent* event) {
  const std::size_t anchor = anchorPosition();
  const std::size_t caret = caretPosition();
  if (!handleKey(event)) {
    // Enter, Esc and the rest belong to the window.
    event->ignore();
    return;
  }
  event->accept();
  restartBlinking();
  if (anchorPosition() != anchor || caretPosition() != caret) offerPrimarySelection();
}

void BoxWidget::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  restartBlinking();
  surface_->update();
  if (runsFocusHandler(event->reason())) emit gotFocus();
}

void BoxWidget::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  stopBlinking();
  surface_->update();
}

void BoxWidget::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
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
  if (event->timerId() == blink_.timerId()) {
    caretPhase_ = !caretPhase_;
    surface_->update(caretRect());
  } else if (event->timerId() == dragScroll_.timerId()) {
    if (!dragTo(dragPoint_)) stopDragScroll();
  } else {
    QFrame::timerEvent(event);
  }
}

void BoxWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF point = surfacePoint(event->position());
  if (event->button() == Qt::LeftButton) {
    pressAt(point, event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
  } else if (event->button() == Qt::MiddleButton && editable() &&
             QGuiApplication::clipboard()->supportsSelection()) {
    // The X habit: the middle button pastes the primary selection where it is pressed.
    insertAt(point, clipboardText(true));
  }
  restartBlinking();
}

void BoxWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  dragPoint_ = surfacePoint(event->position());
  if (!dragTo(dragPoint_)) {
    stopDragScroll();
  } else if (!dragScroll_.isActive()) {
    dragScroll_.start(kDragScrollMs, this);
  }
}

void BoxWidget::stopDragScroll() {
  dragScroll_.stop();
}

void BoxWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  stopDragScroll();
  offerPrimarySelection();
}

void BoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  doubleClickAt(surfacePoint(event->position()));
  offerPrimarySelection();
}

void BoxWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (MenuEntry& entry : menuEntries()) {
    if (entry.separatorBefore) menu.addSeparator();
    QAction* action = menu.addAction(viewOf(entry.label), this, std::move(entry.run));
    action->setShortcut(entry.shortcut);
    action->setEnabled(entry.enabled);
  }
  menu.exec(event->globalPos());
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
  pressAt(surfacePoint(event->position()), false);
  event->acceptProposedAction();
}

void BoxWidget::dropEvent(QDropEvent* event) {
  if (!editable() || !event->mimeData()->hasText()) return event->ignore();
  const QString dropped = event->mimeData()->text();
  insertAt(surfacePoint(event->position()), unitsOf(dropped));
  event->acceptProposedAction();
}

}  // namespace velorin::qt
