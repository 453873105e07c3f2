// The key tables: what a key does in each box, on each platform.
#include "window/box/keys.h"

#include <gtest/gtest.h>

namespace velorin::box {
namespace {

TEST(KeyTablesTest, ShiftExtendsAMoveButNotACommand) {
  const auto move =
      lookUp(readOnlyBindings(), Key::End, {.shift = true, .control = true}, Platform::Linux);
  ASSERT_TRUE(move);
  EXPECT_EQ(std::get<Move>(move->action), Move::Bottom);
  EXPECT_TRUE(move->extend);
  // Shift+Delete cuts and Delete erases; Ctrl with Alt is AltGr, which types.
  const auto cut = lookUp(editableBindings(), Key::Delete, {.shift = true}, Platform::Windows);
  ASSERT_TRUE(cut);
  EXPECT_EQ(std::get<Command>(cut->action), Command::Cut);
  EXPECT_FALSE(lookUp(editableBindings(), Key::V, {.control = true, .alt = true}, Platform::Linux));
  // A read-only box binds no edit.
  EXPECT_FALSE(lookUp(readOnlyBindings(), Key::V, {.control = true}, Platform::Windows));
  EXPECT_FALSE(lookUp(readOnlyBindings(), Key::Backspace, {}, Platform::Windows));
}

}  // namespace
}  // namespace velorin::box
