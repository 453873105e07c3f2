/*
 * Translates between positions in a box's text and places on the screen, and carries out a
 * client's changes by sending edit messages to the window. The text area's place comes from a
 * callback on each conversion, so a moved or resized box needs no notice here. Ranges register
 * pointers to their spans, which textChanged then shifts with the text. After detach the window,
 * the model and the callbacks are gone, so callers test alive() before they ask for positions,
 * fonts or changes.
 */
#include "window/win32/uia/box_link.h"

#include <algorithm>
#include <cmath>

#include "window/win32/dpi.h"

namespace velorin::win32::uia {

// A client may still hold ranges after this; their destructors call untrack, which then finds an
// empty list and does nothing.
void BoxLink::detach() {
  window_ = nullptr;
  element_ = nullptr;
  area_ = nullptr;
  readOnly_ = nullptr;
  units_.reset();  // they read a model that is gone
  tracked_.clear();
}

void BoxLink::setTexts(std::wstring name, std::wstring helpText) {
  name_ = std::move(name);
  helpText_ = std::move(helpText);
}

UiaRect BoxLink::onScreen(const box::RowPiece& piece) const {
  const TextArea area = area_();
  // With the origin at y 4 and rows of 16, row 2 starts at client y 36.
  POINT corner{area.origin.x, area.origin.y + static_cast<LONG>(piece.row) * area.rowHeight};
  ClientToScreen(window_, &corner);
  return {corner.x + piece.x, static_cast<double>(corner.y), piece.width,
          static_cast<double>(area.rowHeight)};
}

std::size_t BoxLink::offsetAt(Point point) const {
  const TextArea area = area_();
  POINT corner = area.origin;
  ClientToScreen(window_, &corner);
  const double y = point.y - corner.y;
  // Floor keeps a point above the text in a negative row: y -5 with rows of 16 gives -1, where a
  // plain cast would give 0. The lower bound of 1 prevents a division by zero.
  const auto row = static_cast<long>(std::floor(y / std::max(1, area.rowHeight)));
  return units_->offsetAt(point.x - corner.x, row);
}

namespace {

LOGFONTW fontOf(HWND window) {
  LOGFONTW font{};
  auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  GetObjectW(handle != nullptr ? handle : GetStockObject(SYSTEM_FONT), sizeof(font), &font);
  return font;
}

}  // namespace

std::wstring BoxLink::fontName() const {
  return fontOf(window_).lfFaceName;
}

double BoxLink::fontPoints() const {
  // The height is negative when it measures characters rather than cells, hence the absolute
  // value: -16 at 96 dpi gives 12 points.
  const LONG height = std::abs(fontOf(window_).lfHeight);
  return static_cast<double>(height) * 72.0 / static_cast<double>(windowDpi(window_));
}

void BoxLink::untrack(box::TextSpan* span) {
  tracked_.erase(std::remove(tracked_.begin(), tracked_.end(), span), tracked_.end());
}

void BoxLink::textChanged(std::size_t offset, std::size_t removed, std::size_t inserted) {
  for (box::TextSpan* span : tracked_) *span = box::followEdit(*span, offset, removed, inserted);
}

void BoxLink::select(box::TextSpan span) const {
  SendMessageW(window_, EM_SETSEL, span.start, static_cast<LPARAM>(span.end));
}

void BoxLink::replaceText(std::u16string_view text) const {
  const std::wstring replacement(text.begin(), text.end());
  SendMessageW(window_, EM_SETSEL, 0, -1);
  SendMessageW(window_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
}

void BoxLink::scrollIntoView(box::TextSpan span, bool alignToTop) const {
  // Rows only: the input line keeps its caret in view and scrolls by nothing else.
  const long rows = static_cast<long>(units_->rowsInView());
  const long top = units_->rowFromTop(span.start);
  // The end is exclusive, so the last row is that of the character before it. With 10 rows in view
  // and the bottom on row 12, the box scrolls by 3.
  const long bottom = units_->rowFromTop(span.empty() ? span.end : span.end - 1);
  long by = 0;
  if (alignToTop) {
    by = top;
  } else if (bottom >= rows) {
    by = bottom - rows + 1;
  } else if (top < 0) {
    by = top;
  }
  if (by != 0) SendMessageW(window_, EM_LINESCROLL, 0, by);
}

}  // namespace velorin::win32::uia
