// The key tables: what a key does in each box, on each platform.
#include "window/box/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/host.h"
#include "window/box/input_box.h"

namespace velorin::box {
namespace {

using testing::show;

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

// An X11 line edit's own keys are Linux's alone; a Windows edit box leaves them unbound.
TEST(KeyTablesTest, TheX11LineEditKeysHoldOnLinuxOnly) {
  struct Case {
    Key key;
    Modifiers modifiers;
    KeyAction action;
  };
  const Case cases[] = {
      {Key::D, {.control = true}, Erase::CharacterAfter},
      {Key::U, {.control = true}, Erase::Line},
      {Key::K, {.control = true}, Erase::ToEnd},
      {Key::Insert, {.shift = true, .control = true}, Paste::PrimarySelection},
      {Key::Backspace, {.alt = true}, Erase::CharacterBefore},
      {Key::Backspace, {.shift = true, .control = true}, Erase::WordBefore},
  };
  for (const Case& c : cases) {
    const auto onLinux = lookUp(editableBindings(), c.key, c.modifiers, Platform::Linux);
    ASSERT_TRUE(onLinux) << static_cast<int>(c.key);
    EXPECT_EQ(onLinux->action, c.action) << static_cast<int>(c.key);
    EXPECT_FALSE(lookUp(editableBindings(), c.key, c.modifiers, Platform::Windows));
    EXPECT_FALSE(lookUp(readOnlyBindings(), c.key, c.modifiers, Platform::Linux));
  }
}

class X11Host : public Host {
 public:
  Platform platform() const override { return Platform::Linux; }
  void setClipboard(std::u16string_view text) override { clipboard = std::u16string(text); }
  std::optional<std::u16string> clipboardText() const override { return clipboard; }
  std::optional<std::u16string> primarySelectionText() const override { return primary; }
  std::optional<std::u16string> clipboard;
  std::optional<std::u16string> primary;
};

TEST(X11KeysTest, CtrlUCutsTheLineAndCtrlShiftInsertPastesThePrimarySelection) {
  X11Host host;
  InputBox input;
  input.setFont(testing::fixedAdvances());
  input.setHost(&host);
  input.setText(u"中国abc");
  input.select(1, 1);
  EXPECT_TRUE(input.pressKey(Key::U, {.control = true}));
  EXPECT_EQ(show(input.text()), show(u""));
  EXPECT_EQ(show(host.clipboard.value_or(u"(none)")), show(u"中国abc"));
  input.undo();  // a cut of its own
  EXPECT_EQ(show(input.text()), show(u"中国abc"));

  // The primary selection, never the clipboard; an empty one pastes nothing.
  input.select(2, 2);
  EXPECT_TRUE(input.pressKey(Key::Insert, {.shift = true, .control = true}));
  EXPECT_EQ(show(input.text()), show(u"中国abc"));
  host.primary = u"人\r\n";
  EXPECT_TRUE(input.pressKey(Key::Insert, {.shift = true, .control = true}));
  EXPECT_EQ(show(input.text()), show(u"中国人\r\nabc"));
  EXPECT_EQ(input.caret(), 5u);
}

}  // namespace
}  // namespace velorin::box
