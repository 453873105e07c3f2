#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "window/win32/form1_window.h"
#include "window/win32/message_loop.h"
#include "window/win32/resource.h"

// The real window under Wine on an X server, driven the way Windows drives it: keys go
// through the program's own message loop and the dialog manager, message boxes are shown for
// real and answered with their OK button.
namespace velorin::win32 {

inline std::wstring textOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::wstring className(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct Selection {
  DWORD start;
  DWORD length;
  bool operator==(const Selection&) const = default;
};

inline void PrintTo(const Selection& selection, std::ostream* out) {
  *out << "{start " << selection.start << ", length " << selection.length << "}";
}

inline Selection selectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end - start};
}

// Answers every message box the thread shows with OK, and remembers what it showed.
class MessageBoxes {
 public:
  struct Shown {
    std::wstring title;
    std::wstring text;
  };

  MessageBoxes() : timer_(SetTimer(nullptr, 0, 20, &MessageBoxes::tick)) { active_ = this; }
  ~MessageBoxes() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  const std::vector<Shown>& shown() const { return shown_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &MessageBoxes::answer, 0);
  }

  static BOOL CALLBACK answer(HWND window, LPARAM) {
    if (active_ == nullptr || className(window) != L"#32770" || !IsWindowVisible(window)) {
      return TRUE;
    }
    Shown shown{textOf(window), L""};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM into) -> BOOL {
          if (className(child) == L"Static" && GetWindowTextLengthW(child) > 0) {
            *reinterpret_cast<std::wstring*>(into) += textOf(child);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown.text));
    active_->shown_.push_back(std::move(shown));
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
  }

  static inline MessageBoxes* active_ = nullptr;
  UINT_PTR timer_;
  std::vector<Shown> shown_;
};

class Form1WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<Form1Window>(GetModuleHandleW(nullptr));
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(window());
    pump();
  }

  void TearDown() override {
    form_.reset();
    pump();
  }

  HWND window() const { return form_->handle(); }
  HWND item(int id) const { return GetDlgItem(window(), id); }

  // Everything that is waiting, through the program's own dispatch.
  void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_ = true;
        continue;
      }
      dispatch(window(), message);
    }
  }

  // A key pressed and released where the focus is, as the keyboard would deliver it.
  void press(WPARAM key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    pump();
  }

  // Alt and a letter: Windows sends the letter as a system character.
  void pressAlt(wchar_t letter) {
    PostMessageW(GetFocus(), WM_SYSCHAR, letter, static_cast<LPARAM>(1u << 29 | 1u));
    pump();
  }

  void focus(int id) {
    SetFocus(item(id));
    pump();
  }

  void typeInto(int id, const wchar_t* text) { SetWindowTextW(item(id), text); }

  std::unique_ptr<Form1Window> form_;
  bool quit_ = false;
};

}  // namespace velorin::win32
