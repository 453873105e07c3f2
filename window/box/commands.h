#pragma once

#include <span>
#include <string_view>

namespace velorin::box {

class Editor;

// What a box's context menu and its keys can ask of it, whatever the front end.
enum class Command { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// What a command needs before it can run; a menu greys the entries whose needs are not met.
struct Needs {
  bool editable = false;
  bool selection = false;
  bool text = false;
  bool unselectedText = false;  // some text the selection does not cover yet
  bool clipboardText = false;
  bool undo = false;
  bool redo = false;
};

// Where a command stands in one box's context menu.
struct MenuPlace {
  bool offered = false;
  bool separatorBefore = false;
};

// Everything about one command, in one row: the menus, `Editor::canRun`, `Editor::run` and
// the shortcut a menu shows all read it. The keys that run a command are the key tables'
// (keys.cpp); the first of them is the one the menu shows.
struct CommandInfo {
  Command command;
  // With its access key after "&", as a Chinese Windows edit box's menu has it.
  std::u16string_view label;
  Needs needs;
  MenuPlace editableMenu;
  MenuPlace readOnlyMenu;
  void (Editor::*action)();
  // Selecting offers the X11 primary selection, as a selection by the pointer does.
  bool offersPrimarySelection = false;
};

// The rows, in the menus' order.
std::span<const CommandInfo> commandTable();
const CommandInfo& infoOf(Command command);

std::u16string_view labelOf(Command command);
// The letter after "&" in the label, upper case as written; 0 where there is none.
char16_t accessKeyOf(Command command);

}  // namespace velorin::box
