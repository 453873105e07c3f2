/*
 * Answers a screen reader from the live model while box_ is set; after detach() every query gives
 * nullopt or the standard state, so the model is not touched once the box has gone.
 */
#include "window/win32/results_box_accessible.h"

#include <oleacc.h>

#include "window/win32/wide.h"

namespace velorin::win32 {

void ResultsBoxAccessible::setTexts(std::wstring name, std::wstring description) {
  name_ = std::move(name);
  description_ = std::move(description);
}

std::optional<std::wstring> ResultsBoxAccessible::name() const {
  if (box_ == nullptr) return std::nullopt;
  return name_;
}

std::optional<std::wstring> ResultsBoxAccessible::description() const {
  // An empty description counts as none.
  if (box_ == nullptr || description_.empty()) return std::nullopt;
  return description_;
}

std::optional<long> ResultsBoxAccessible::role() const {
  if (box_ == nullptr) return std::nullopt;
  return ROLE_SYSTEM_TEXT;
}

long ResultsBoxAccessible::state(long standard) const {
  if (box_ == nullptr) return standard;
  long state = standard | STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE;
  // GetFocus knows only the calling thread's focus, so this relies on running on the window's
  // thread.
  if (GetFocus() == window_) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

std::optional<std::wstring> ResultsBoxAccessible::value() const {
  if (box_ == nullptr) return std::nullopt;
  return toWide(box_->text());
}

}  // namespace velorin::win32
