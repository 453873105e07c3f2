#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace velorin::win32 {

// What a control tells a screen reader where Windows' standard object for it says too little
// (an edit box has no name of its own) or nothing (a window class of ours). Whatever a hook
// leaves unset, the standard object answers.
class AccessibleHooks {
 public:
  virtual ~AccessibleHooks() = default;
  virtual std::optional<std::wstring> name() const { return std::nullopt; }
  virtual std::optional<std::wstring> description() const { return std::nullopt; }
  virtual std::optional<long> role() const { return std::nullopt; }
  // The state to report, given the standard object's.
  virtual long state(long standard) const { return standard; }
  virtual std::optional<std::wstring> value() const { return std::nullopt; }
};

// What never changes: the boxes named by their frames, the tooltips as descriptions, and the
// role where the standard object does not know the control (Wine's calls every button and
// group box a mere client area).
class FixedAccessibleTexts final : public AccessibleHooks {
 public:
  FixedAccessibleTexts(std::wstring name, std::wstring description, std::optional<long> role)
      : name_(std::move(name)), description_(std::move(description)), role_(role) {}
  std::optional<std::wstring> name() const override;
  std::optional<std::wstring> description() const override;
  std::optional<long> role() const override { return role_; }

 private:
  std::wstring name_;  // empty: the standard object's
  std::wstring description_;
  std::optional<long> role_;
};

// The answer to WM_GETOBJECT: for OBJID_CLIENT an object of ours over the standard one of
// `window`, asking `hooks` first; 0 for anything else, which the caller passes on to
// DefWindowProc. A screen reader may hold the object longer than the window lives: the hooks
// are shared with it and must stay answerable (or answer nothing) after the window has gone.
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const AccessibleHooks>& hooks);

// For a standard control: answers its WM_GETOBJECT that way for as long as it lives.
void giveAccessibleObject(HWND control, std::shared_ptr<const AccessibleHooks> hooks);

}  // namespace velorin::win32
