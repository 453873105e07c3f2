#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/reader_process.h"

// The boxes as UI Automation carries them to another process, as Narrator and NVDA read them:
// what Wine's UI Automation core delivers across processes, which is the element's
// properties; its patterns it cannot carry, and those are read in process instead.
namespace velorin::win32 {
namespace {

class UiaReaderTest : public Form1WindowTest {
 protected:
  ReaderAnswers read() {
    return runReader(L"uia_reader.exe", window(), [this] { pump(); });
  }
};

TEST_F(UiaReaderTest, BothBoxesAreNamedEditsWhoseFocusFollowsFromText1ToText2) {
  const ReaderAnswers before = read();
  struct Expected {
    int id;
    const wchar_t* field;
    const wchar_t* value;
  };
  for (const Expected& c : {
           Expected{IDC_TEXT1, L"name", L"请输入要查询区位码的汉字"},
           {IDC_TEXT1, L"controltype", L"50004"},
           {IDC_TEXT1, L"automationid", L"Text1"},
           {IDC_TEXT1, L"focusable", L"true"},
           {IDC_TEXT1, L"enabled", L"true"},
           {IDC_TEXT1, L"focused", L"true"},
           {IDC_TEXT2, L"name", L"查询结果"},
           {IDC_TEXT2, L"controltype", L"50004"},
           {IDC_TEXT2, L"automationid", L"Text2"},
           {IDC_TEXT2, L"focusable", L"true"},
           {IDC_TEXT2, L"focused", L"false"},
       }) {
    EXPECT_EQ(answerOf(before, c.id, c.field), c.value) << c.id << " " << c.field;
  }
  press(VK_TAB);
  const ReaderAnswers after = read();
  EXPECT_EQ(answerOf(after, IDC_TEXT1, L"focused"), L"false");
  EXPECT_EQ(answerOf(after, IDC_TEXT2, L"focused"), L"true");
}

}  // namespace
}  // namespace velorin::win32
