/*
 * Shows and edits one line of text: the model box_ holds the text, caret, selection and preedit,
 * while the widget turns the model's offsets and x positions into rectangles, paints its visible
 * cells and hands it what an input method sends. The geometry starts from the style's line edit:
 * initFrameOption() feeds textArea(), which sets the model's viewport width and the left edge of
 * the drawing, and caretLine(), which sets the height at which caret and text stand. After a
 * change, the overrides at the end run BoxWidget's part first and then have the input method ask
 * again through inputMethodQuery().
 */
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

#include "unicode/utf16.h"
#include "window/box/text_steps.h"
#include "window/qt/box_accessible.h"
#include "window/qt/font_measure.h"
#include "window/qt/shaped_text.h"

namespace velorin::qt {

namespace {

// As a line edit lays out its text inside the frame.
constexpr int kVerticalMargin = 1;
// What an input method sees around the caret: enough for its corrections, never the whole
// of a long line on every key.
constexpr std::size_t kSurrounding = 256;

}  // namespace

InputBox::InputBox(QWidget* parent) : BoxWidget(parent) {
  // paintText() draws the style's line edit panel, so QFrame draws no frame and takes no width
  // from contentsRect(), which sizes that panel.
  setFrameStyle(QFrame::NoFrame);
  setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  // With compression on, Qt may merge waiting key presses into one event whose text holds several
  // characters.
  setAttribute(Qt::WA_KeyCompression, false);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  box_.setHost(this);
  // The model needs a measure and a width before it can place anything. A virtual call made here
  // runs this class's version, even in a subclass that overrides it.
  fontChanged();
  BoxAccessible::install();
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

// The caret really moves, and a selection collapses to it, since the length passed is 0.
void InputBox::scrollToOffset(std::size_t offset) {
  // Moving the caret there is what brings a stretch of a line into view.
  box_.setSelection(offset, 0);
}

bool InputBox::typeText(const QString& text) {
  box_.insert(unitsOf(text));
  return true;
}

void InputBox::replaceText(std::size_t start, std::size_t length, std::u16string_view text) {
  box_.replace(start, length, text);
}

void InputBox::fontChanged() {
  // `true` measures control characters as spaces, so a CR LF cluster is as wide as two spaces.
  box::AdvanceCache::Measure measure = measureIn(font(), true);
  measure.engine = textEngineFor(font(), true);
  box_.setFont(std::move(measure));
  // The style computes the text area from options that carry the font's metrics, so a new font may
  // change the width too.
  box_.setViewportWidth(textArea().width());
  // Both size hints come from the font's metrics; the layout has to ask for them again.
  updateGeometry();
}

void InputBox::resizeEvent(QResizeEvent* event) {
  BoxWidget::resizeEvent(event);
  box_.setViewportWidth(textArea().width());
}

// Painting, geometry and size hint share these options, so that the text area fits the panel drawn
// around it. initFrom() goes first: it fills the whole option, and the lines after it replace
// single fields.
void InputBox::initFrameOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

// A contents rectangle 20 high leaves a text area 18 high, one pixel off the top and one off the
// bottom.
QRectF InputBox::textArea() const {
  QStyleOptionFrame option;
  initFrameOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  return QRectF(contents).adjusted(box::kTextMargin, kVerticalMargin, -box::kTextMargin,
                                   -kVerticalMargin);
}

QPointF InputBox::textOrigin() const {
  return textArea().topLeft();
}

QSize InputBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  QStyleOptionFrame option;
  initFrameOption(&option);
  // Room for 17 letters x: at 7 pixels each that is 119, plus the two side margins. The style then
  // adds its frame.
  const QSize text(metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * box::kTextMargin,
                   metrics.height() + 2 * kVerticalMargin);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

QSize InputBox::minimumSizeHint() const {
  return QSize(fontMetrics().maxWidth(), sizeHint().height());
}

QRect InputBox::textRect() const {
  // What paintText() clips the text to: the line edit's panel and frame around it never
  // change with the text, so a key repaints the text area and nothing of the panel.
  return textArea().toAlignedRect();
}

// Whole pixels for callers that need a QRect: a caret at x 10.6 gives a rectangle that starts at
// 10 and is one pixel wide.
QRect InputBox::caretRect() const {
  const QRectF caret = caretLine();
  return QRect(static_cast<int>(std::floor(caret.left())), static_cast<int>(caret.top()), 1,
               static_cast<int>(caret.height()));
}

QRectF InputBox::caretLine() const {
  // Centred as the platform's line edit centres its line, in whole pixels of the font's
  // rounded metrics; the caret at the model's x unrounded, so that at a fractional scale it
  // falls on the device pixel the stock box fills.
  QStyleOptionFrame option;
  initFrameOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QFontMetrics metrics(font());
  // An odd pixel left over goes above the line: in contents 20 high, a font 17 high gets (20 - 17
  // + 1) / 2 = 2 pixels above and 1 below.
  const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
  return QRectF(textArea().left() + box_.caretX(), top, 1, metrics.height());
}

// A null rectangle means that the model has no x for this offset; inputMethodQuery() tests for it.
// The width is at least 1, so a mark with no advance of its own still gets a rectangle.
QRect InputBox::characterRect(std::size_t offset) const {
  const auto x = box_.xOf(offset);
  if (!x) return {};
  const QRect caret = caretRect();
  return QRect(static_cast<int>(std::floor(textArea().left() + *x)), caret.top(),
               std::max(1, static_cast<int>(std::lround(box_.advanceAt(offset)))), caret.height());
}

// With a single line only x counts: a point above or below the text finds the same offset.
std::size_t InputBox::offsetAtModel(box::Point at) const {
  return box_.offsetAt(at.x);
}

void InputBox::paintText(QPainter& painter) {
  QStyleOptionFrame option;
  initFrameOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

  const QRectF area = textArea();
  painter.setClipRect(area);
  const QRect caret = caretRect();
  // The cells start at the caret's top, not the text area's, so that text and caret stay on one
  // line.
  drawCells(painter, box_.visibleCells(), QPointF(area.left(), caret.top()), caret.height(),
            QFontMetricsF(font()).ascent(), box_.preeditFormats());
  // Drawn last, so that no cell covers the caret.
  if (caretShown()) painter.fillRect(caretLine(), palette().color(QPalette::Text));
}

void InputBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty() || event->replacementLength() > 0 || !box_.preedit().empty()) {
    // The start counts from the preedit and may be negative, so it stays signed: -2 with length 2
    // names the two units before it.
    box_.commit(unitsOf(commit), event->replacementStart(), toOffset(event->replacementLength()));
  }
  // Without a Cursor attribute the caret stands at the end of the preedit.
  int cursor = toInt(static_cast<std::size_t>(event->preeditString().size()));
  std::vector<box::PreeditFormat> formats;
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) cursor = attribute.start;
    if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (format.isValid())
        formats.push_back(preeditFormatOf(format, attribute.start, attribute.length));
    }
    if (attribute.type == QInputMethodEvent::Selection && event->preeditString().isEmpty()) {
      // This runs after the commit, so the positions count in the text it left. select() takes two
      // ends, not a length: start 4 with length 3 becomes 4 and 7.
      box_.select(toOffset(attribute.start), toOffset(attribute.start + attribute.length));
    }
  }
  // Formats as the input method sends them, as the platform's line edit draws them; without
  // any, the model underlines the whole preedit.
  box_.setPreedit(unitsOf(event->preeditString()), toOffset(cursor), std::move(formats));
  restartBlinking();
  event->accept();
}

QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const std::u16string_view all = box_.text();
  const std::size_t caret = box_.caret();
  // The surrounding text starts and ends on character boundaries near the caret.
  std::size_t from = caret > kSurrounding ? caret - kSurrounding : 0;
  // A low surrogate here has its other half one unit earlier. With the caret at 1000 in a long
  // text, from is 744, or 743 if the unit at 744 is a low surrogate.
  if (from > 0 && utf16::isLowSurrogate(all[from])) --from;
  std::size_t to = std::min(all.size(), caret + kSurrounding);
  // The end is exclusive, so a low surrogate at it would be cut off from its pair; one step on
  // takes it in. The size test keeps the read inside the text.
  if (to < all.size() && utf16::isLowSurrogate(all[to])) ++to;
  // Positions are told relative to from. With from 744 and to 1256, a caret at 1000 becomes 256,
  // an anchor at 0 becomes 0 and one at 3000 becomes 512.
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
    // Counted from the start of the whole text, unlike ImCursorPosition.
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

// The application's one input method serves the widget with the focus. A change the program makes
// to this box while it lacks the focus is not reported; focusInEvent() catches up.
void InputBox::updateInputMethod() const {
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void InputBox::focusInEvent(QFocusEvent* event) {
  BoxWidget::focusInEvent(event);
  updateInputMethod();
}

void InputBox::textChanged(std::size_t offset, std::u16string_view removed,
                           std::u16string_view inserted) {
  BoxWidget::textChanged(offset, removed, inserted);
  updateInputMethod();
}

void InputBox::selectionChanged() {
  BoxWidget::selectionChanged();
  updateInputMethod();
}

// Scrolling moves the caret on screen though the text stays the same, and ImCursorRectangle
// changes with it.
void InputBox::viewChanged() {
  BoxWidget::viewChanged();
  updateInputMethod();
}

}  // namespace velorin::qt
