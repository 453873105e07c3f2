// The text a box hands the platform's clipboard.
#include "window/box/editor.h"

#include <gtest/gtest.h>

#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using testing::show;

TEST(ClipboardFormTest, LinuxTakesLfAndWindowsKeepsCrLf) {
  const std::u16string_view lines = u"中:5448 \r\n国:2590 \r\n\r";
  EXPECT_EQ(show(clipboardForm(lines, Platform::Linux)), show(u"中:5448 \n国:2590 \n\r"));
  EXPECT_EQ(show(clipboardForm(lines, Platform::Windows)), show(lines));
}

}  // namespace
}  // namespace velorin::box
