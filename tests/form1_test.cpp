/*
 * Drives the form's handlers against an in-memory window and checks the text, selection, focus,
 * totals and messages left behind. Each test, or each table row, makes its own MemoryForm, so no
 * state carries over. Several tests depend on focus handlers running only when the focus really
 * moves, so they first place it elsewhere.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_window.h"
#include "window/about.h"

namespace velorin {
namespace {

using testing::MemoryForm;
using Focus = testing::MemoryWindow::Focus;

TEST(Form1, LoadEmptiesBothBoxesAndResetsTheCountsButNotTheLastLength) {
  MemoryForm f;
  EXPECT_EQ(f.window.focus(), Focus::Text1);
  EXPECT_EQ(f.window.caption(), u"Velorin");
  f.pressEnter(u"中国");
  f.form.Form_Load();
  EXPECT_EQ(f.window.box(TextBox::Text1).text, u"");
  EXPECT_EQ(f.window.box(TextBox::Text2).text, u"");
  EXPECT_EQ(f.form.totals().lngQueryCount, 0);
  EXPECT_EQ(f.form.totals().lngCharCount, 0);
  // The last length survives the reload: the result line for 中国 has two entries of 7 units and a
  // line break of 2, which makes 16.
  EXPECT_EQ(f.form.totals().lngLastLen, 16u);
}

// The second query puts its line on top, so entering Text2 selects the 9 units of 啊 and its line
// break and leaves the older line unselected.
TEST(Form1, TabIntoTheResultsSelectsTheNewestLineWithItsLineBreak) {
  MemoryForm f;
  f.pressEnter(u"中国");
  f.pressEnter(u"啊");
  f.window.setFocus(TextBox::Text2);
  EXPECT_EQ(f.window.box(TextBox::Text2).selected(), u"啊:1601 \r\n");
}

TEST(Form1, FocusOnTheInputSelectsAsMuchAsTheTrimmedText) {
  const struct {
    std::u16string_view input;
    std::u16string_view selected;
  } cases[] = {
      {u"中国", u"中国"},   {u"  中国", u"  "},  // leading spaces: the end stays unselected
      {u"中国  ", u"中国"},                      // trailing spaces: left out
      {u"   ", u""},        {u"", u""},
  };
  // The selection starts at the first character and is as long as the trimmed text. With two
  // leading spaces before 中国 that length is 2, so just the spaces are selected.
  for (const auto& c : cases) {
    MemoryForm f;
    f.window.typeInto(TextBox::Text1, c.input);
    // Typing leaves the focus in Text1, so it has to go to Text2 first for the next call to run
    // the handler.
    f.window.setFocus(TextBox::Text2);
    f.window.setFocus(TextBox::Text1);
    EXPECT_EQ(f.window.box(TextBox::Text1).selected(), c.selected);
    EXPECT_EQ(f.window.box(TextBox::Text1).selStart, 0u);
  }
}

TEST(Form1, FocusAlreadyInTheInputRunsNoHandler) {
  MemoryForm f;
  f.window.typeInto(TextBox::Text1, u"中国");
  f.window.setFocus(TextBox::Text1);
  EXPECT_EQ(f.window.box(TextBox::Text1).selLength, 0u);
  EXPECT_EQ(f.window.box(TextBox::Text1).selStart, 2u);
}

TEST(Form1, AboutShowsFiveLinesWithTheVersionAndReturnsTheFocus) {
  MemoryForm f;
  // The title differs from Velorin on purpose: the caption of the box follows the application's
  // title, while the first line of the text stays Velorin.
  f.window.setAppTitle(u"区位码查询");
  f.window.setAppVersion({3, 12, 7});
  f.window.typeInto(TextBox::Text1, u"中国");
  // With the focus on a button, its return to Text1 is a real move and selects the input again.
  f.window.focusButton();
  f.form.Command4_Click();
  // Stops the test here if there is no message, because the next line reads the first element.
  ASSERT_EQ(f.window.messages().size(), 1u);
  const auto& box = f.window.messages()[0];
  EXPECT_EQ(box.flags, 64);
  EXPECT_EQ(box.shownTitle, u"关于 区位码查询");
  EXPECT_EQ(box.prompt, aboutText({3, 12, 7}));
  const std::u16string_view head =
      u"Velorin\r\n\r\n这是一个免费软件, 用以查询输入汉字的GB2312-80国标汉字区位码。\r\n"
      u"版本: 3.12.7\r\n";
  // Has to stop the test on a mismatch: a match proves the prompt is at least as long as head, and
  // substr below would throw on a shorter one.
  ASSERT_EQ(box.prompt.substr(0, head.size()), head);
  const std::u16string copyright = box.prompt.substr(head.size());
  EXPECT_FALSE(copyright.empty());
  EXPECT_EQ(copyright.find_first_of(u"\r\n"), std::u16string::npos) << "one line only";
  // The focus came back from the button, so the input is selected again.
  EXPECT_EQ(f.window.focus(), Focus::Text1);
  EXPECT_EQ(f.window.box(TextBox::Text1).selected(), u"中国");
  EXPECT_EQ(f.form.totals().lngQueryCount, 0);
}

}  // namespace
}  // namespace velorin
