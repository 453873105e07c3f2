#include "window/box/commands.h"

#include "window/box/menu_labels.h"

namespace velorin::box {

std::u16string_view labelOf(Command command) {
  switch (command) {
    case Command::Undo:
      return kUndoLabel;
    case Command::Redo:
      return kRedoLabel;
    case Command::Cut:
      return kCutLabel;
    case Command::Copy:
      return kCopyLabel;
    case Command::Paste:
      return kPasteLabel;
    case Command::Delete:
      return kDeleteLabel;
    case Command::SelectAll:
      return kSelectAllLabel;
  }
  return {};
}

}  // namespace velorin::box
