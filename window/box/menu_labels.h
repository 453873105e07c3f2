#pragma once

#include <string_view>

namespace velorin::box {

// The commands of the boxes' context menus, as both front ends show them, with the access
// keys of a Chinese Windows edit box's menu.
inline constexpr std::u16string_view kUndoLabel = u"撤销(&U)";
inline constexpr std::u16string_view kRedoLabel = u"重做(&R)";
inline constexpr std::u16string_view kCutLabel = u"剪切(&T)";
inline constexpr std::u16string_view kCopyLabel = u"复制(&C)";
inline constexpr std::u16string_view kPasteLabel = u"粘贴(&P)";
inline constexpr std::u16string_view kDeleteLabel = u"删除(&D)";
inline constexpr std::u16string_view kSelectAllLabel = u"全选(&A)";

}  // namespace velorin::box
