#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "window/win32/accessible.h"

namespace velorin::win32 {

// What a screen reader reads of a text box of ours: its name and description, the role of a
// text, whether it can be typed into now, and the whole text as its value. The selection and
// the caret it reads as from any edit box, through EM_GETSEL and the system caret.
class TextBoxAccessible final : public AccessibleHooks {
 public:
  TextBoxAccessible(HWND window, std::function<std::u16string()> text,
                    std::function<bool()> readOnly)
      : window_(window), text_(std::move(text)), readOnly_(std::move(readOnly)) {}

  void setTexts(std::wstring name, std::wstring description);
  // The box has gone; a screen reader that still holds the object gets the standard answers.
  void detach() {
    text_ = nullptr;
    readOnly_ = nullptr;
  }

  std::optional<std::wstring> name() const override;
  std::optional<std::wstring> description() const override;
  std::optional<long> role() const override;
  long state(long standard) const override;
  std::optional<std::wstring> value() const override;

 private:
  HWND window_;
  std::function<std::u16string()> text_;
  std::function<bool()> readOnly_;
  std::wstring name_;
  std::wstring description_;
};

}  // namespace velorin::win32
