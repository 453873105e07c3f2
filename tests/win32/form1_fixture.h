#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "window/win32/form1_window.h"
#include "window/win32/message_loop.h"
#include "window/win32/resource.h"
#include "window/win32/wide.h"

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

inline std::wstring clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(clipboard busy)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

inline void emptyClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// Picks an item of the next popup menu the thread shows by its access key, as a user would.
class MenuChoice {
 public:
  explicit MenuChoice(wchar_t key) : timer_(SetTimer(nullptr, 0, 50, &MenuChoice::tick)) {
    key_ = key;
  }
  ~MenuChoice() { KillTimer(nullptr, timer_); }
  MenuChoice(const MenuChoice&) = delete;
  MenuChoice& operator=(const MenuChoice&) = delete;
  static bool shown() { return shown_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu) || key_ == 0) return;
    shown_ = true;
    PostMessageW(menu, WM_CHAR, key_, 1);
    key_ = 0;
  }

  static inline wchar_t key_ = 0;
  static inline bool shown_ = false;
  UINT_PTR timer_;
};

// Answers every message box the thread shows with OK, and remembers what it showed.
class MessageBoxes {
 public:
  struct Shown {
    std::wstring title;
    std::wstring text;
    int buttons = 0;
    bool informationIcon = false;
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
          Shown& seen = *reinterpret_cast<Shown*>(into);
          const std::wstring kind = className(child);
          const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
          if (kind == L"Button") ++seen.buttons;
          if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            // The system's own icon, the one handle every program shares.
            seen.informationIcon =
                reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                LoadIconW(nullptr, IDI_INFORMATION);
          } else if (kind == L"Static" && GetWindowTextLengthW(child) > 0) {
            seen.text += textOf(child);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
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

  // Everything that is waiting, through the program's own dispatch. Messages still come once
  // the window has gone (COM's and UI Automation's for the thread, late on a loaded machine):
  // they are dispatched all the same.
  void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_ = true;
        continue;
      }
      dispatch(form_ ? window() : nullptr, message);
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

  // The keys held while `action` runs, as the keyboard state the box reads would have them.
  template <typename Action>
  void holding(std::initializer_list<int> keys, Action action) {
    holding(std::vector<int>(keys), action);
  }
  template <typename Action>
  void holding(const std::vector<int>& keys, Action action) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    BYTE held[256];
    std::copy(std::begin(state), std::end(state), held);
    for (const int key : keys) held[key] = 0x80;
    SetKeyboardState(held);
    action();
    SetKeyboardState(state);
  }

  // An input method's composition in `box`, as Windows' own call sets it; false where this
  // Wine's input method does not compose on request.
  bool compose(HWND box, std::wstring text) {
    HIMC context = ImmGetContext(box);
    if (context == nullptr) return false;
    const BOOL set =
        ImmSetCompositionStringW(context, SCS_SETSTR, text.data(),
                                 static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
    ImmReleaseContext(box, context);
    pump();
    return set != FALSE;
  }

  void pumpFor(DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      pump();
    }
  }

  // Wine hands the clipboard to X, which now and then takes several seconds: what it holds
  // once it holds `expected`, or after 15 s whatever it holds then.
  std::wstring clipboardWhenItHolds(const std::wstring& expected) {
    std::wstring held;
    for (int attempt = 0; attempt < 150 && held != expected; ++attempt) {
      pumpFor(100);
      held = clipboardText();
    }
    return held;
  }

  // On the clipboard once X holds it too.
  void putOnClipboard(std::u16string_view text) {
    emptyClipboard();
    if (!OpenClipboard(nullptr)) return;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
      auto* units = static_cast<wchar_t*>(GlobalLock(memory));
      const std::wstring wide = toWide(text);
      std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, units);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
    clipboardWhenItHolds(toWide(text));
  }

  std::unique_ptr<Form1Window> form_;
  bool quit_ = false;
};

}  // namespace velorin::win32
