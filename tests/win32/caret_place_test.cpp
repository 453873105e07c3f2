// Where Text1's caret stands beside a stock EDIT in the same font, with the same margins and
// the same text, at the screen's dpi: the suite runs it at 96 dpi and again at 192 (Windows
// at 200 %), where a caret placed by a rounded or unscaled measure would drift from it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/form1_fixture.h"
#include "window/box/cell.h"
#include "window/win32/dpi.h"

namespace velorin::win32 {
namespace {

// Wine's EDIT stands its caret one pixel inside its left margin, at every dpi; ours stands on
// the margin, where the text begins.
constexpr int kStockCaretInside = 1;

class CaretPlaceTest : public Form1WindowTest {
 protected:
  // The caret's place in `box` with the caret before `offset`, in the box's client area.
  POINT caretIn(HWND box, std::size_t offset) {
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, offset, static_cast<LPARAM>(offset));
    pump();
    POINT at{};
    GetCaretPos(&at);
    return at;
  }
};

TEST_F(CaretPlaceTest, Text1sCaretKeepsItsPlaceBesideAStockEditAtEveryDpi) {
  HWND input = item(IDC_TEXT1);
  RECT outer{};
  GetWindowRect(input, &outer);
  MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&outer), 2);
  // Below Text1, as tall and wide, with the same font and the margins Text1 keeps.
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, outer.left, outer.bottom + 4,
                              outer.right - outer.left, outer.bottom - outer.top, window(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(input, WM_GETFONT, 0, 0)), TRUE);
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(box::kTextMargin, box::kTextMargin));
  const std::wstring text = L"中国abc 人W";
  SetWindowTextW(input, text.c_str());
  SetWindowTextW(edit, text.c_str());
  pump();
  for (std::size_t offset = 0; offset <= text.size(); ++offset) {
    const POINT stock = caretIn(edit, offset);
    const POINT ours = caretIn(input, offset);
    EXPECT_EQ(stock.x - ours.x, kStockCaretInside)
        << "before offset " << offset << " at " << windowDpi(input) << " dpi";
  }
  DestroyWindow(edit);
}

}  // namespace
}  // namespace velorin::win32
