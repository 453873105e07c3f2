#pragma once

#include <windows.h>

#include <array>

#include "window/announcement.h"
#include "window/form1.h"
#include "window/layout.h"
#include "window/win32/resource.h"
#include "window_ops/window_ops.h"

namespace velorin::win32 {

// Form1 over Win32 controls: the window, its eight controls from the layout table, and the
// translation of Windows' notifications into the handlers of Form1.
class Form1Window final : public WindowOps {
 public:
  // Creates the window hidden, with its controls, and runs the load handler.
  explicit Form1Window(HINSTANCE instance);
  ~Form1Window() override;
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  // Centred on the screen, then the focus into Text1.
  void show(int showCommand);
  HWND handle() const { return window_; }
  HWND control(int id) const { return GetDlgItem(window_, id); }
  const Form1& form() const { return form_; }

  std::u16string text(TextBox box) const override;
  void setText(TextBox box, std::u16string_view text) override;
  void prependText(TextBox box, std::u16string_view text) override;
  void setSelection(TextBox box, std::size_t start, std::size_t length) override;
  void setFocus(TextBox box) override;
  void setCaption(std::u16string_view caption) override;
  void msgBox(std::u16string_view prompt, int flags,
              std::optional<std::u16string_view> title) override;
  std::u16string appTitle() const override;
  Version appVersion() const override { return version_; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void createControls(HINSTANCE instance);
  void createTooltips(HINSTANCE instance);
  void applyDpi(UINT dpi);
  void onCommand(int id, int code);
  void onActivate(bool active);
  void onFocusArrived(HWND control);
  void restoreFocus();
  void makeDefaultButton(HWND button);
  void end();
  HWND box(TextBox box) const;

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  HFONT textBoxFont_ = nullptr;
  HFONT messageFont_ = nullptr;
  // The control to give the focus back to when the window is activated again.
  HWND savedFocus_ = nullptr;
  // The button Enter presses: the focused push button, else Start.
  int defaultButton_ = IDC_COMMAND1;
  // Above 0 while Windows, not the user or the program, moves the focus: restoring it after
  // a message box or on re-activation is no focus "received" and runs no handler.
  int restoringFocus_ = 0;
  bool ended_ = false;
  QueryAnnouncement announcement_;
  Version version_;
  Form1 form_{*this};
};

}  // namespace velorin::win32
