#include "window/box/commands.h"

namespace velorin::box {

std::u16string_view labelOf(Command command) {
  switch (command) {
    case Command::Undo:
      return u"撤销(&U)";
    case Command::Redo:
      return u"重做(&R)";
    case Command::Cut:
      return u"剪切(&T)";
    case Command::Copy:
      return u"复制(&C)";
    case Command::Paste:
      return u"粘贴(&P)";
    case Command::Delete:
      return u"删除(&D)";
    case Command::SelectAll:
      return u"全选(&A)";
    case Command::PastePrimarySelection:
      break;
  }
  return {};
}

}  // namespace velorin::box
