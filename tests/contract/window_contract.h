#pragma once

// The contract the window keeps on every front end, beside the boxes' own: a table of cases,
// each the user's and the program's steps on a freshly opened window, and what the window
// shows afterwards (the caption, both boxes' text and selection, where the focus is, every
// message box that came and what it said, whether the program ended). The portable Form1
// plays it over a window in memory; the real Qt window and the real Win32 window play the
// same rows, so that a drift of either front end, or of Form1 under both, fails here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "window_ops/window_ops.h"

namespace velorin::window_contract {

// The controls that take the focus, by their names in the layout table.
enum class Control { Text1, Text2, Command1, Command2, Command3, Command4 };
inline constexpr Control kControls[] = {Control::Text1,    Control::Text2,    Control::Command1,
                                        Control::Command2, Control::Command3, Control::Command4};
std::string_view nameOf(Control control);

enum class Key {
  Tab,
  ShiftTab,
  Enter,
  KeypadEnter,
  Escape,
  Paste,  // Ctrl+V
};
// A key pressed and released where the focus is.
struct Press {
  Key key;
};
// Alt and a letter, lower case.
struct AccessKey {
  char16_t letter;
};
// Typed by the keyboard where the focus is, a character at a time.
struct Type {
  std::u16string text;
};
// Committed by an input method where the focus is, all at once.
struct Commit {
  std::u16string text;
};
// The left mouse button pressed and released on a button.
struct Click {
  Control button;
};
// The message box the step before brought up, closed with its OK button.
struct Ok {};
// Another window of the desktop takes the activation, then this window gets it back.
struct ActivateFromAnotherWindow {};
// The window closed by the platform's own means (its close button, Alt+F4).
struct CloseWindow {};
// The window operations Form1 itself uses: giving a box the focus and selecting in it.
struct ProgramFocus {
  TextBox box;
};
struct ProgramSelects {
  TextBox box;
  std::size_t start;
  std::size_t length;
};

using Step = std::variant<Press, AccessKey, Type, Commit, Click, Ok, ActivateFromAnotherWindow,
                          CloseWindow, ProgramFocus, ProgramSelects>;

struct BoxState {
  std::u16string text;
  std::size_t start = 0;  // of the selection, or where the caret is when nothing is selected
  std::size_t length = 0;
};

// A message box as the user saw it; every one is the information box with a single OK.
struct Shown {
  std::u16string title;
  std::u16string text;  // lines broken by CR LF, as the program gives it
};

struct Expect {
  std::u16string caption = {};
  BoxState text1 = {};
  BoxState text2 = {};
  Control focus = Control::Text1;
  std::vector<Shown> boxes = {};
  // Once the program has ended only the boxes shown before are compared: the window is gone.
  bool ended = false;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  Expect expect;
  // Put in Text2 by the program once the window is open, before the steps.
  std::u16string results = {};
  // On the clipboard before the steps.
  std::optional<std::u16string> clipboard = std::nullopt;
};

const std::vector<Case>& cases();

// The empty string when `actual` is `expected`; else where they part, readable in a failure
// message however long the texts.
std::string differenceOf(std::u16string_view expected, std::u16string_view actual);

// "{text, start, length}" for failure messages.
std::string describe(const BoxState& state);

}  // namespace velorin::window_contract
