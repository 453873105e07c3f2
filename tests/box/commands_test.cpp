// The command table: what each command needs, where the two boxes' menus show it, and the key
// shown beside it.
#include "window/box/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/fixed_advances.h"
#include "show_text.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::box {
namespace {

using testing::show;

// A clipboard in memory. The empty optional stands for a clipboard without text, which keeps Paste
// disabled, and setClipboard writes the same field, so a test can both plant text for Paste and
// read back what Copy or Cut stored.
class MenuHost : public Host {
 public:
  std::optional<std::u16string> clipboardText() const override { return clipboard; }
  void setClipboard(std::u16string_view text) override { clipboard = std::u16string(text); }
  std::optional<std::u16string> clipboard;
};

TEST(ContextMenuTest, EachBoxOffersItsCommandsEnabledAsTheyCanRun) {
  MenuHost host;
  InputBox input;
  input.setFont(testing::fixedAdvances());
  input.setHost(&host);
  // One digit per entry in menu order, so a changed order or an added entry fails the comparison
  // as well as a wrong flag.
  const auto enabled = [](const std::vector<MenuEntry>& menu) {
    std::string flags;
    for (const MenuEntry& e : menu) flags += e.enabled ? '1' : '0';
    return flags;
  };
  // Undo, Redo, Cut, Copy, Paste, Delete, Select all.
  EXPECT_EQ(enabled(input.contextMenu()), "0000000");
  host.clipboard = u"XYZ";
  input.insertStep(u"中国");
  // Undo has the insertion to take back, Paste has the planted text and Select all has text to
  // take; Cut, Copy and Delete stay off while nothing is selected.
  EXPECT_EQ(enabled(input.contextMenu()), "1000101");
  input.selectAll();
  EXPECT_EQ(enabled(input.contextMenu()), "1011110");  // all is selected already
  input.select(0, 1);
  // With one of the two characters selected, Select all has something left to add, and only Redo
  // stays off because nothing was undone.
  EXPECT_EQ(enabled(input.contextMenu()), "1011111");
  EXPECT_EQ(show(input.contextMenu()[2].label), show(u"剪切(&T)"));
  EXPECT_TRUE(input.contextMenu()[2].separatorBefore);

  ResultsBox results;
  results.setHost(&host);
  // An empty box has nothing to select, so both are off even though the host's clipboard holds
  // text.
  EXPECT_EQ(enabled(results.contextMenu()), "00");  // Copy, Select all
  results.setText(u"中:5448 \r\n");
  results.selectAll();
  EXPECT_EQ(enabled(results.contextMenu()), "10");
  results.select(0, 1);
  EXPECT_EQ(enabled(results.contextMenu()), "11");
  EXPECT_EQ(results.contextMenu()[0].command, Command::Copy);
}

TEST(ContextMenuTest, AShownShortcutRunsItsCommandInThatBox) {
  InputBox input;
  ResultsBox results;
  for (const Platform platform : {Platform::Windows, Platform::Linux}) {
    // The casts give the braced list one element type; pointers to two different classes would not
    // deduce.
    for (const Editor* box :
         {static_cast<const Editor*>(&input), static_cast<const Editor*>(&results)}) {
      const auto table = box->readOnly() ? readOnlyBindings() : editableBindings();
      for (const MenuEntry& entry : box->contextMenu()) {
        if (!entry.shortcut) continue;
        const auto bound = lookUp(table, entry.shortcut->key, entry.shortcut->modifiers, platform);
        ASSERT_TRUE(bound) << show(entry.label);
        // std::get throws when the binding holds a Move instead of a Command, so such a binding
        // fails the test too.
        EXPECT_EQ(std::get<Command>(bound->action), entry.command) << show(entry.label);
      }
    }
  }
  // The conventional keys, not their older twins (Shift+Delete, Ctrl+Insert, Ctrl+Shift+Z).
  const auto shown = [](Command c) { return shownKeyOf(editableBindings(), c, Platform::Linux); };
  EXPECT_EQ(shown(Command::Cut), (KeyChord{Key::X, {.control = true}}));
  EXPECT_EQ(shown(Command::Copy), (KeyChord{Key::C, {.control = true}}));
  EXPECT_EQ(shown(Command::Redo), (KeyChord{Key::Y, {.control = true}}));
  EXPECT_EQ(shown(Command::SelectAll), (KeyChord{Key::A, {.control = true}}));
  // Delete on the keyboard erases a character: it is not the menu's Delete.
  EXPECT_FALSE(shown(Command::Delete));
  EXPECT_FALSE(shownKeyOf(readOnlyBindings(), Command::Paste, Platform::Windows));
}

TEST(CommandTableTest, EachCommandHasItsRowAndAnAccessKeyOfItsOwnInEachMenu) {
  std::u16string editableKeys, readOnlyKeys;
  for (std::size_t i = 0; i < commandTable().size(); ++i) {
    const CommandInfo& info = commandTable()[i];
    // The table is indexed by the command's value, so a row inserted out of the enum's order
    // breaks here.
    EXPECT_EQ(static_cast<std::size_t>(info.command), i);
    EXPECT_EQ(&infoOf(info.command), &info);
    const char16_t key = accessKeyOf(info.command);
    ASSERT_NE(key, u'\0') << show(info.label);
    // The search comes before the key is added, or each offered command would collide with itself.
    EXPECT_EQ(editableKeys.find(key), std::u16string::npos) << show(info.label);
    if (info.editableMenu.offered) editableKeys += key;
    if (info.readOnlyMenu.offered) readOnlyKeys += key;
  }
  EXPECT_EQ(accessKeyOf(Command::SelectAll), u'A');
  // Rows are visited in table order, so Copy gives C and then Select all gives A; the exact match
  // also rules out a duplicate in this menu.
  EXPECT_EQ(show(readOnlyKeys), show(u"CA"));
}

TEST(CommandTableTest, RunningACommandDoesWhatItsLabelSays) {
  MenuHost host;
  InputBox input;
  input.setFont(testing::fixedAdvances());
  input.setHost(&host);
  input.insertStep(u"中国人");
  input.run(Command::SelectAll);
  EXPECT_EQ(input.selectionLength(), 3u);
  input.run(Command::Copy);
  EXPECT_EQ(show(host.clipboard.value_or(u"")), show(u"中国人"));
  // Copy left the selection in place, so Delete removes the whole text.
  input.run(Command::Delete);
  EXPECT_EQ(input.size(), 0u);
  input.run(Command::Undo);
  EXPECT_EQ(show(input.text(0, input.size())), show(u"中国人"));
  // Redo has to run before the paste below, since a new edit drops what could be redone.
  input.run(Command::Redo);
  EXPECT_EQ(input.size(), 0u);
  host.clipboard = u"汉字";
  input.run(Command::Paste);
  EXPECT_EQ(show(input.text(0, input.size())), show(u"汉字"));
  input.select(0, 1);
  input.run(Command::Cut);
  EXPECT_EQ(show(input.text(0, input.size())), show(u"字"));
  EXPECT_EQ(show(host.clipboard.value_or(u"")), show(u"汉"));
}

}  // namespace
}  // namespace velorin::box
