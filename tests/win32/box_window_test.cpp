/*
 * Drives the window's two boxes with Win32 messages and checks them from two sides: the anchor and
 * caret in the box's model, and the colours that reach the screen. Apart from the read-only test,
 * which types into Text1 alone, the tests run the same steps on Text1 and Text2, so a difference
 * between the two shows as a failure under the box's trace. Pixel checks repaint and pump messages
 * before reading, and the border test moves the real pointer and focus, so it depends on the order
 * of its steps.
 */
#include "window/win32/box_window.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/pixels.h"
#include "window/win32/input_box.h"
#include "window/win32/results_box.h"

// What both boxes of ours do alike as windows, whichever box: the edit messages' rule, the
// border, the focus.
namespace velorin::win32 {
namespace {

// Keeps direction as well as extent: a selection made backwards has its anchor above its caret, so
// {5, 2} and {2, 5} are different results.
struct AnchorAndCaret {
  std::size_t anchor;
  std::size_t caret;
  bool operator==(const AnchorAndCaret&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; otherwise a failure would print raw bytes.
void PrintTo(const AnchorAndCaret& s, std::ostream* out) {
  *out << "{anchor " << s.anchor << ", caret " << s.caret << "}";
}

class BoxWindowTest : public Form1WindowTest {
 protected:
  AnchorAndCaret anchorAndCaret(int id) const {
    // A null from this lookup sends the id on to the results box. The second lookup is used
    // unchecked, so the id must be that of one of the two boxes.
    if (const InputBox* input = InputBox::of(item(id))) {
      return {input->model().anchor(), input->model().caret()};
    }
    const ResultsBox* results = ResultsBox::of(item(id));
    return {results->model().anchor(), results->model().caret()};
  }

  // The colour on screen at a point of the window's own rectangle, its border included.
  COLORREF pixelOf(int id, POINT at) {
    // RDW_FRAME repaints the border too, which invalidating the client area alone would leave as
    // it was, and RDW_UPDATENOW paints before the pixel is read.
    RedrawWindow(item(id), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    pump();
    // This DC has its origin at the window's outer corner, so {0, y} is the border's first column;
    // GetDC would start inside the border.
    HDC dc = GetWindowDC(item(id));
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(item(id), dc);
    return colour;
  }
};

TEST_F(BoxWindowTest, EmSetSelPutsTheCaretAtTheSecondOffsetInBothBoxes) {
  struct Case {
    const char* what;
    int start;
    int end;
    AnchorAndCaret after;
  };
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    SCOPED_TRACE(id == IDC_TEXT1 ? "Text1" : "Text2");
    SetWindowTextW(item(id), L"中国 abc");
    // The order matters: the last case starts from the {0, 6} the one before it leaves, and only
    // drops the selection, giving {6, 6}. The text is six units long, hence 6 wherever an end is
    // clamped.
    for (const Case& c : {
             Case{"forwards", 1, 4, {1, 4}},
             Case{"backwards: the caret before the anchor", 5, 2, {5, 2}},
             Case{"past the end: clamped", 3, 99, {3, 6}},
             Case{"an end of -1: to the end", 0, -1, {0, 6}},
             Case{"a start of -1: no selection, the caret stays", -1, 0, {6, 6}},
         }) {
      SCOPED_TRACE(c.what);
      SendMessageW(item(id), EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
      EXPECT_EQ(anchorAndCaret(id), c.after);
    }
  }
}

TEST_F(BoxWindowTest, EmReplaceSelLeavesTheCaretAfterTheNewTextInBothBoxes) {
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    SCOPED_TRACE(id == IDC_TEXT1 ? "Text1" : "Text2");
    SetWindowTextW(item(id), L"中:5448 \r\n");
    SendMessageW(item(id), EM_SETSEL, 0, 0);
    SendMessageW(item(id), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"啊:1601 "));
    EXPECT_EQ(textOf(item(id)), L"啊:1601 中:5448 \r\n");
    // The inserted text is seven units long, so a caret that began at 0 stands at 7.
    EXPECT_EQ(anchorAndCaret(id), (AnchorAndCaret{7, 7})) << "an empty selection at 0 as any";
    // Offsets 2 to 6 cover "1601"; with one unit put in their place the caret lands at 2 + 1 = 3.
    SendMessageW(item(id), EM_SETSEL, 2, 6);
    SendMessageW(item(id), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_EQ(textOf(item(id)), L"啊:x 中:5448 \r\n");
    EXPECT_EQ(anchorAndCaret(id), (AnchorAndCaret{3, 3}));
  }
}

TEST_F(BoxWindowTest, MarginsSetByAProgramMoveTheTextAndTheFormattingRectangle) {
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    SCOPED_TRACE(id == IDC_TEXT1 ? "Text1" : "Text2");
    HWND box = item(id);
    SetWindowTextW(box, L"中国 abc");
    RECT client{};
    GetClientRect(box, &client);
    // For the character at offset 0 the low word of the answer is its x in the client area, so
    // this is where the text begins.
    const auto left = [&] { return LOWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0)); };
    const auto rect = [&] {
      RECT r{};
      SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
      return r;
    };
    EXPECT_EQ(SendMessageW(box, EM_GETMARGINS, 0, 0), MAKELRESULT(2, 2));
    EXPECT_EQ(left(), 2);
    EXPECT_EQ(rect().left, 2);
    EXPECT_EQ(rect().right, client.right - 2);
    EXPECT_GT(rect().bottom, rect().top) << "the rectangle holds the text";

    // The left margin goes in the low word and the right in the high word. The right one counts
    // inwards from the client's edge, so the rectangle ends at client.right - 12.
    SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(9, 12));
    EXPECT_EQ(SendMessageW(box, EM_GETMARGINS, 0, 0), MAKELRESULT(9, 12));
    EXPECT_EQ(left(), 9) << "the text moves with the margin";
    EXPECT_EQ(rect().left, 9);
    EXPECT_EQ(rect().right, client.right - 12);

    SendMessageW(box, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_EQ(left(), 2);
  }
}

TEST_F(BoxWindowTest, ReadOnlyByMessageShowsInTheStyleAndRefusesTyping) {
  HWND input = item(IDC_TEXT1);
  SetWindowTextW(input, L"abc");
  EXPECT_EQ(SendMessageW(input, EM_SETREADONLY, TRUE, 0), TRUE);
  // The style is checked besides the answer because other programs learn of read-only from the
  // style bits.
  EXPECT_NE(GetWindowLongPtrW(input, GWL_STYLE) & ES_READONLY, 0);
  focus(IDC_TEXT1);
  PostMessageW(input, WM_CHAR, L'x', 1);
  pump();
  press(VK_BACK);
  EXPECT_EQ(textOf(input), L"abc");
  EXPECT_EQ(SendMessageW(input, EM_SETREADONLY, FALSE, 0), TRUE);
  EXPECT_EQ(GetWindowLongPtrW(input, GWL_STYLE) & ES_READONLY, 0);
  // The same character is now accepted, which shows that the earlier refusal came from the
  // read-only state and not from a key that never arrived.
  PostMessageW(input, WM_CHAR, L'x', 1);
  pump();
  EXPECT_EQ(textOf(input), L"xabc") << "WM_SETTEXT left the caret at the start";
}

TEST_F(BoxWindowTest, ABoxDrawsTheThemesEditBorderWhenVisualStylesAreOnAndTheSunkenEdgeOtherwise) {
  const bool styled = IsThemeActive() && IsAppThemed();
  // Also run with visual styles off (see the CMake file): there the classic edge is checked.
  const char* look = std::getenv("VELORIN_WINE_LOOK");
  // Without this check a run meant for the classic look could find styles on, take the themed
  // branch and pass with the sunken edge never looked at.
  if (look != nullptr && std::string_view(look) == "classic") {
    ASSERT_FALSE(styled) << "the classic look has no visual styles";
  }
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    SCOPED_TRACE(id == IDC_TEXT1 ? "Text1" : "Text2");
    const BoxWindow* box = InputBox::of(item(id));
    if (box == nullptr) box = ResultsBox::of(item(id));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->themedBorder(), styled);
    RECT outer{};
    GetWindowRect(item(id), &outer);
    // Moved to the origin, the rectangle's right and bottom are the window's width and height, in
    // the coordinates pixelOf reads.
    OffsetRect(&outer, -outer.left, -outer.top);
    const POINT corner{0, outer.bottom / 2};  // the left edge, half way down
    const auto expectClassicEdge = [&] {
      // WS_EX_CLIENTEDGE's sunken edge: shadow outside, dark shadow within.
      EXPECT_EQ(pixelOf(id, corner), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(pixelOf(id, {1, corner.y}), GetSysColor(COLOR_3DDKSHADOW));
    };
    if (!styled) {
      expectClassicEdge();
      continue;
    }
    // What the theme draws for the part and the state, drawn beside it for comparison.
    const bool scrolls = (GetWindowLongPtrW(item(id), GWL_STYLE) & WS_VSCROLL) != 0;
    // The theme has a border part of its own for an edit with a vertical scroll bar, so the part
    // follows the box's style.
    const int part = scrolls ? EP_EDITBORDER_VSCROLL : EP_EDITBORDER_NOSCROLL;
    const auto themed = [&](int state) {
      HTHEME theme = OpenThemeData(item(id), L"EDIT");
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      // Made from the screen's DC, since a bitmap compatible with a fresh memory DC would be
      // monochrome and lose the colours to compare.
      HBITMAP bitmap = CreateCompatibleBitmap(screen, outer.right, outer.bottom);
      HGDIOBJ old = SelectObject(dc, bitmap);
      DrawThemeBackground(theme, dc, part, state, &outer, nullptr);
      const COLORREF colour = GetPixel(dc, corner.x, corner.y);
      // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      ReleaseDC(nullptr, screen);
      CloseThemeData(theme);
      return colour;
    };
    SetCursorPos(0, 0);  // away from the window
    // Hot and focused are states of their own, so both the pointer and the focus must be elsewhere
    // before the normal border is read.
    focus(id == IDC_TEXT1 ? IDC_TEXT2 : IDC_TEXT1);
    pumpFor(100);
    EXPECT_EQ(pixelOf(id, corner), themed(EPSN_NORMAL)) << "not focused";
    RECT place{};
    GetWindowRect(item(id), &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    pumpFor(100);
    EXPECT_EQ(pixelOf(id, corner), themed(EPSN_HOT)) << "under the pointer";
    SetCursorPos(0, 0);
    pumpFor(GetDoubleClickTime());  // Windows looks for the pointer's leaving now and then
    EXPECT_EQ(pixelOf(id, corner), themed(EPSN_NORMAL)) << "the pointer gone";
    focus(id);
    EXPECT_EQ(pixelOf(id, corner), themed(EPSN_FOCUSED)) << "focused";
    EnableWindow(item(id), FALSE);
    EXPECT_EQ(pixelOf(id, corner), themed(EPSN_DISABLED)) << "disabled";
    // The pass over Text2 starts by focusing Text1, and a disabled window cannot take the focus.
    EnableWindow(item(id), TRUE);
  }
}

TEST_F(BoxWindowTest, ADisabledBoxGreysItsTextAndTheInputBoxItsBackground) {
  struct Case {
    const char* what;
    int id;
    int background;  // the system colour behind the text while disabled
  };
  for (const Case& c :
       {Case{"Text1: the face of a dialog", IDC_TEXT1, COLOR_BTNFACE},
        Case{"Text2: read-only, it keeps a box's white", IDC_TEXT2, COLOR_WINDOW}}) {
    SCOPED_TRACE(c.what);
    SetWindowTextW(item(c.id), L"中国 abc");
    focus(c.id == IDC_TEXT1 ? IDC_TEXT2 : IDC_TEXT1);  // no selection, no caret
    const Pixels enabled = clientPixels(item(c.id));
    // The point (1, 1) lies left of the text, which begins at the margin of 2, so it shows the
    // background and no glyph.
    EXPECT_EQ(enabled.at(1, 1), GetSysColor(COLOR_WINDOW));
    EXPECT_GT(countOf(enabled, GetSysColor(COLOR_WINDOWTEXT)), 0u)
        << "enabled, in the text's colour";
    EnableWindow(item(c.id), FALSE);
    pump();
    const Pixels disabled = clientPixels(item(c.id));
    EXPECT_EQ(disabled.at(1, 1), GetSysColor(c.background));
    // Even one pixel in the enabled text's colour fails here, so text only partly redrawn in grey
    // is caught.
    EXPECT_EQ(countOf(disabled, GetSysColor(COLOR_WINDOWTEXT)), 0u) << "no ink of an enabled box";
    EXPECT_GT(countOf(disabled, GetSysColor(COLOR_GRAYTEXT)), 0u) << "the text in grey";
    EnableWindow(item(c.id), TRUE);
    pump();
    // Comparing the whole client area finds any grey text or background that stays behind after
    // enabling.
    EXPECT_EQ(clientPixels(item(c.id)).colours, enabled.colours) << "enabled again, as before";
  }
}

}  // namespace
}  // namespace velorin::win32
