/*
 * Keeps the box's commands as constant rows that tie a label and its conditions to the Editor
 * method that carries the command out. commandTable() hands out all the rows, infoOf() picks one
 * by the command's number, and labelOf() and accessKeyOf() read their answers from that row.
 */
#include "window/box/commands.h"

#include "window/box/editor.h"

namespace velorin::box {

namespace {

constexpr MenuPlace kOffered{.offered = true};
constexpr MenuPlace kAfterSeparator{.offered = true, .separatorBefore = true};
constexpr MenuPlace kAbsent{};

// In the order of the enum, so that a command finds its row by its number.
const CommandInfo kCommands[] = {
    {Command::Undo, u"撤销(&U)", {.undo = true}, kOffered, kAbsent, &Editor::undo},
    {Command::Redo, u"重做(&R)", {.redo = true}, kOffered, kAbsent, &Editor::redo},
    {Command::Cut,
     u"剪切(&T)",
     {.editable = true, .selection = true},
     kAfterSeparator,
     kAbsent,
     &Editor::cut},
    {Command::Copy, u"复制(&C)", {.selection = true}, kOffered, kOffered, &Editor::copy},
    {Command::Paste,
     u"粘贴(&P)",
     {.editable = true, .clipboardText = true},
     kOffered,
     kAbsent,
     &Editor::paste},
    {Command::Delete,
     u"删除(&D)",
     {.editable = true, .selection = true},
     kOffered,
     kAbsent,
     &Editor::removeSelection},
    {Command::SelectAll,
     u"全选(&A)",
     {.unselectedText = true},
     kAfterSeparator,
     kOffered,
     &Editor::selectAll,
     true},
};

}  // namespace

std::span<const CommandInfo> commandTable() {
  return kCommands;
}

const CommandInfo& infoOf(Command command) {
  // A command added to the enum needs its row at the same position: Copy, the fourth enumerator,
  // reads kCommands[3].
  return kCommands[static_cast<std::size_t>(command)];
}

std::u16string_view labelOf(Command command) {
  return infoOf(command).label;
}

char16_t accessKeyOf(Command command) {
  const std::u16string_view label = labelOf(command);
  const std::size_t amp = label.find(u'&');
  // In "撤销(&U)" the ampersand is at index 3, so the answer is label[4], U. The size check keeps a
  // label that ends in "&" from being read past its end.
  return amp == std::u16string_view::npos || amp + 1 == label.size() ? u'\0' : label[amp + 1];
}

}  // namespace velorin::box
