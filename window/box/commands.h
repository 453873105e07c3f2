#pragma once

#include <span>
#include <string_view>

namespace velorin::box {

// What a box's context menu and its keys can ask of it, whatever the front end. Pasting the
// primary selection is a key's alone (X11's Ctrl+Shift+Insert), in no menu.
enum class Command { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll, PastePrimarySelection };

// One line of a context menu, as the front end shows it: the label carries its access key
// after "&".
struct MenuEntry {
  Command command;
  std::u16string_view label;
  bool enabled;
  bool separatorBefore;
};

// The label of each command, with the access keys of a Chinese Windows edit box's menu.
std::u16string_view labelOf(Command command);

// The menus of the two boxes, in order, and where a separator goes before an entry.
struct MenuLayoutEntry {
  Command command;
  bool separatorBefore;
};
inline constexpr MenuLayoutEntry kEditableMenu[] = {
    {Command::Undo, false},     {Command::Redo, false},  {Command::Cut, true},
    {Command::Copy, false},     {Command::Paste, false}, {Command::Delete, false},
    {Command::SelectAll, true},
};
inline constexpr MenuLayoutEntry kReadOnlyMenu[] = {
    {Command::Copy, false},
    {Command::SelectAll, false},
};

}  // namespace velorin::box
