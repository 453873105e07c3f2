#include "window/win32/text_box_accessible.h"

#include <oleacc.h>

#include "window/win32/wide.h"

namespace velorin::win32 {

void TextBoxAccessible::setTexts(std::wstring name, std::wstring description) {
  name_ = std::move(name);
  description_ = std::move(description);
}

std::optional<std::wstring> TextBoxAccessible::name() const {
  if (!text_) return std::nullopt;
  return name_;
}

std::optional<std::wstring> TextBoxAccessible::description() const {
  if (!text_ || description_.empty()) return std::nullopt;
  return description_;
}

std::optional<long> TextBoxAccessible::role() const {
  if (!text_) return std::nullopt;
  return ROLE_SYSTEM_TEXT;
}

long TextBoxAccessible::state(long standard) const {
  if (!text_) return standard;
  long state = standard | STATE_SYSTEM_FOCUSABLE;
  if (readOnly_()) state |= STATE_SYSTEM_READONLY;
  if (GetFocus() == window_) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

std::optional<std::wstring> TextBoxAccessible::value() const {
  if (!text_) return std::nullopt;
  // Fetched anew at each query, so what the callback captures must live until detach().
  return toWide(text_());
}

}  // namespace velorin::win32
