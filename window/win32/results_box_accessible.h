#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "window/box/results_box.h"
#include "window/win32/accessible.h"

namespace velorin::win32 {

// What a screen reader reads of the results box: its name and description, the role of a
// text, read-only, and the whole log as its value. The selection and the caret it reads as
// from any edit box, through EM_GETSEL and the system caret.
class ResultsBoxAccessible final : public AccessibleHooks {
 public:
  ResultsBoxAccessible(HWND window, const box::ResultsBox& box) : window_(window), box_(&box) {}

  void setTexts(std::wstring name, std::wstring description);
  // The box has gone; a screen reader that still holds the object gets the standard answers.
  void detach() { box_ = nullptr; }

  std::optional<std::wstring> name() const override;
  std::optional<std::wstring> description() const override;
  std::optional<long> role() const override;
  long state(long standard) const override;
  std::optional<std::wstring> value() const override;

 private:
  HWND window_;
  const box::ResultsBox* box_;
  std::wstring name_;
  std::wstring description_;
};

}  // namespace velorin::win32
