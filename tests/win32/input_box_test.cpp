#include "window/win32/input_box.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/win32/clusters.h"
#include "tests/win32/form1_fixture.h"
#include "tests/win32/pixels.h"
#include "window/win32/shaped_text.h"

// The input box of ours in the real window: typing, the keys, the mouse, the clipboard, the
// history and an input method, through the messages Windows delivers.
namespace velorin::win32 {
namespace {

// What a glyph may leave blank at its sides within its advance.
constexpr int kSideBearings = 3;

// Gives the tests both sides of the control: its handle for messages, and its model for what a
// start and a length cannot tell, such as the caret's end of a selection, the preedit text and the
// visible cells.
class InputBoxTest : public Form1WindowTest {
 protected:
  HWND input() const { return item(IDC_TEXT1); }
  const box::InputBox& model() const { return InputBox::of(input())->model(); }

  void type(std::wstring_view units) {
    // One message goes out per UTF-16 unit, so a character outside the basic plane arrives in two
    // halves. All units are queued before the first is handled, as with fast typing.
    for (const wchar_t unit : units) PostMessageW(input(), WM_CHAR, unit, 1);
    pump();
  }

  // Just right of the boundary before `offset`, in the box's client area: the nearest
  // boundary is that one.
  POINT pointAt(std::size_t offset) const {
    // The answer packs x and y into two 16 bit halves, and -1 stands for an offset that has no
    // place in view.
    const auto place = static_cast<DWORD>(SendMessageW(input(), EM_POSFROMCHAR, offset, 0));
    EXPECT_NE(place, static_cast<DWORD>(-1)) << "offset " << offset << " is out of sight";
    // The halves are signed, hence the casts to short: 0xFFFE means -2, not 65534. One pixel right
    // and four down move the point off the boundary and into the line.
    return {static_cast<short>(LOWORD(place)) + 1, static_cast<short>(HIWORD(place)) + 4};
  }

  void mouse(UINT message, POINT at, WPARAM flags) {
    // MAKELPARAM keeps the low 16 bits of each coordinate, so a point left of the box, such as x =
    // -20, arrives as a negative value when the receiver reads it as signed.
    PostMessageW(input(), message, flags, MAKELPARAM(at.x, at.y));
    pump();
  }
};

TEST_F(InputBoxTest, TypesCharactersAndPairsAndBackspaceButNoOtherControlCharacters) {
  focus(IDC_TEXT1);
  // U+20000 comes as two WM_CHARs; Ctrl+A and Enter come as control characters that type
  // nothing; a Backspace character sent by a program erases, as in an edit box.
  type(
      L"a\xD840\xDC00"
      L"b\x01\b\r中");
  EXPECT_EQ(textOf(input()), L"a\xD840\xDC00中");
  EXPECT_EQ(selectionOf(input()), (Selection{4, 0}));
  press(VK_LEFT);
  press(VK_LEFT);
  EXPECT_EQ(selectionOf(input()), (Selection{1, 0})) << "the pair is one character";
  type(L"\xDC00");  // half a pair alone is dropped
  EXPECT_EQ(textOf(input()), L"a\xD840\xDC00中");
}

// What the undo and redo keys do is the contract's; here, after them, the menu's undo, the
// edit box's WM_UNDO and EM_CANUNDO, and a greyed entry's access key.
TEST_F(InputBoxTest, TheMenuAndWmUndoUndoAfterTheKeysAndTheMenuOffersOnlyWhatCanBeDone) {
  focus(IDC_TEXT1);
  type(L"中国");
  type(L" ab");
  holding({VK_CONTROL}, [&] { press('A'); });
  press(VK_DELETE);
  holding({VK_CONTROL}, [&] { press('Z'); });
  holding({VK_CONTROL}, [&] { press('Y'); });
  holding({VK_CONTROL, VK_SHIFT}, [&] { press('Z'); });
  ASSERT_EQ(textOf(input()), L"");
  {
    MenuChoice choice(L'u');  // 撤销(&U)
    PostMessageW(input(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input()), -1);
    pump();
    EXPECT_TRUE(MenuChoice::shown());
  }
  EXPECT_EQ(textOf(input()), L"中国 ab");
  SendMessageW(input(), WM_UNDO, 0, 0);  // the typing, in one step
  EXPECT_EQ(textOf(input()), L"");
  EXPECT_FALSE(SendMessageW(input(), EM_CANUNDO, 0, 0));
  {
    // 剪切 is greyed out without a selection: its access key picks nothing, and the text
    // stays.
    typeInto(IDC_TEXT1, L"中");
    MenuChoice choice(L't');  // 剪切(&T)
    PostMessageW(input(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input()), -1);
    pump();
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu != nullptr && IsWindowVisible(menu)) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    pump();
  }
  EXPECT_EQ(textOf(input()), L"中");
}

// What the pointer selects is the contract's; here, what only a window has: the capture the
// box holds while the button is down.
TEST_F(InputBoxTest, ADragHoldsTheCaptureUntilTheButtonIsReleased) {
  typeInto(IDC_TEXT1, L"ab cd ef");
  focus(IDC_TEXT1);
  mouse(WM_LBUTTONDOWN, pointAt(6), MK_LBUTTON);
  EXPECT_EQ(GetCapture(), input()) << "the drag holds the mouse";
  mouse(WM_MOUSEMOVE, pointAt(1), MK_LBUTTON);
  mouse(WM_LBUTTONUP, pointAt(1), 0);
  EXPECT_NE(GetCapture(), input());
}

TEST_F(InputBoxTest, ADragPastTheLeftEdgeKeepsScrollingUntilReleased) {
  typeInto(IDC_TEXT1, std::wstring(2000, L'中').c_str());
  focus(IDC_TEXT1);
  holding({VK_CONTROL}, [&] { press(VK_END); });
  const std::size_t shown = model().firstShown();
  // A first shown offset above 1900 of 2000 means that the line is scrolled and fewer than 100
  // characters follow, which leaves plenty to scroll back through.
  ASSERT_GT(shown, 1900u);
  mouse(WM_LBUTTONDOWN, pointAt(shown + 2), MK_LBUTTON);
  mouse(WM_MOUSEMOVE, {-20, pointAt(shown + 2).y}, MK_LBUTTON);
  // No mouse message arrives during this time, so the scrolling has to be kept up by the box
  // itself. The check below asks for at least four characters.
  pumpFor(600);  // the pointer held still left of the box
  EXPECT_LT(model().firstShown(), shown - 3);
  // The caret travels with the left edge of the view while the anchor stays where the button went
  // down, so the selection grows as the line scrolls.
  EXPECT_EQ(model().caret(), model().firstShown());
  EXPECT_EQ(model().anchor(), shown + 2);
  mouse(WM_LBUTTONUP, {-20, 5}, 0);
  const std::size_t stopped = model().firstShown();
  pumpFor(200);
  EXPECT_EQ(model().firstShown(), stopped) << "released: no more scrolling";
}

TEST_F(InputBoxTest, ACompositionShowsInPlaceAndItsResultIsTyped) {
  typeInto(IDC_TEXT1, L"ab");
  focus(IDC_TEXT1);
  SendMessageW(input(), EM_SETSEL, 1, 1);
  HIMC context = ImmGetContext(input());
  ASSERT_NE(context, nullptr);
  std::wstring composing = L"zhong";
  // The length is passed in bytes: five letters of two bytes each are 10.
  const BOOL set =
      ImmSetCompositionStringW(context, SCS_SETSTR, composing.data(),
                               static_cast<DWORD>(composing.size() * sizeof(wchar_t)), nullptr, 0);
  pump();
  // The context is released first because GTEST_SKIP leaves the function at once.
  if (!set || model().preedit().empty()) {
    ImmReleaseContext(input(), context);
    GTEST_SKIP() << "this Wine's input method does not compose on request";
  }
  EXPECT_EQ(model().preedit(), u"zhong");
  EXPECT_EQ(textOf(input()), L"ab") << "composing is not yet typing";
  COMPOSITIONFORM place{};
  ImmGetCompositionWindow(context, &place);
  const auto beforeComposition =
      static_cast<double>(LOWORD(SendMessageW(input(), EM_POSFROMCHAR, 1, 0)));
  // The model's x values and the client's pixels may start at different points, so only a distance
  // is taken from the model. With the boundary at client x 10, and the model placing it at 8 and
  // the caret at 48, the window is expected at 50.
  EXPECT_NEAR(static_cast<double>(place.ptCurrentPos.x),
              beforeComposition + model().caretX() - *model().xOf(1), 1.0)
      << "the input method's window follows the caret";
  LOGFONTW font{};
  ImmGetCompositionFontW(context, &font);
  EXPECT_STREQ(font.lfFaceName, L"SimSun");

  std::wstring result = L"中";
  // The new string replaces zhong before the composition is completed, so 中 is what gets typed, at
  // offset 1 between a and b, and the caret ends at 2.
  ImmSetCompositionStringW(context, SCS_SETSTR, result.data(),
                           static_cast<DWORD>(result.size() * sizeof(wchar_t)), nullptr, 0);
  ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  pump();
  ImmReleaseContext(input(), context);
  EXPECT_EQ(model().preedit(), u"");
  EXPECT_EQ(textOf(input()), L"a中b");
  EXPECT_EQ(selectionOf(input()), (Selection{2, 0}));
}

TEST_F(InputBoxTest, ACompositionLeftByAClickElsewhereIsCommittedExactlyOnce) {
  typeInto(IDC_TEXT1, L"中国");
  focus(IDC_TEXT1);
  press(VK_END);
  if (!compose(input(), L"zhongguo") || model().preedit().empty()) {
    GTEST_SKIP() << "this Wine's input method does not compose on request";
  }
  // A click into the results box: the focus goes while the input method still composes.
  HWND results = item(IDC_TEXT2);
  PostMessageW(results, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(results, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  pump();
  // A second commit could come after the queue has run empty once, and without this wait it would
  // go unnoticed.
  pumpFor(200);  // whatever the input method sends late
  ASSERT_EQ(GetFocus(), results);
  EXPECT_EQ(model().preedit(), u"");
  // The whole text, past any NUL a window text would stop at.
  EXPECT_EQ(model().text(), u"中国zhongguo") << "what it committed, once, and nothing else";
}

// With Uniscribe's boundaries: a character whose vowel sign only the platform's text engine
// knows to be part of it (the clusters every engine knows are the contract's).
TEST_F(InputBoxTest, TheKeysStepAndEraseTheEnginesClusterWhole) {
  focus(IDC_TEXT1);
  const std::wstring cluster = toWide(testing::kEngineCluster);
  const std::wstring text = L"a" + cluster + L"b";
  const auto after = static_cast<DWORD>(1 + cluster.size());
  typeInto(IDC_TEXT1, text.c_str());
  press(VK_HOME);
  press(VK_RIGHT);
  press(VK_RIGHT);
  EXPECT_EQ(selectionOf(input()), (Selection{after, 0}));
  press(VK_LEFT);
  EXPECT_EQ(selectionOf(input()), (Selection{1, 0}));
  press(VK_DELETE);
  EXPECT_EQ(textOf(input()), L"ab");
  typeInto(IDC_TEXT1, text.c_str());  // the caret at the start, as WM_SETTEXT leaves it
  press(VK_END);
  press(VK_LEFT);
  press(VK_BACK);
  EXPECT_EQ(textOf(input()), L"ab");
}

TEST_F(InputBoxTest, ACharacterBeyondTheBasicPlaneIsDrawnWithinItsCell) {
  for (const wchar_t* text : {L"\U0001F600", L"\U00020000"}) {
    SCOPED_TRACE(::testing::Message() << "a character of " << wcslen(text) << " units");
    typeInto(IDC_TEXT1, text);
    focus(IDC_TEXT2);  // no selection drawn
    const std::vector<box::Cell> cells = model().visibleCells();
    ASSERT_EQ(cells.size(), 1u) << "one character, one cell";
    const auto left = static_cast<int>(LOWORD(SendMessageW(input(), EM_POSFROMCHAR, 0, 0)));
    const int right = left + static_cast<int>(std::lround(cells[0].width));
    expectInkOnlyWithin(input(), left, right);
    // Measured as the whole character it is drawn as, not as two halves: no gap after it.
    const std::optional<std::pair<int, int>> ink = inkOf(input());
    ASSERT_TRUE(ink.has_value());
    EXPECT_LE(right - (ink->second + 1), kSideBearings)
        << "the cell [" << left << ", " << right << ") is wider than the ink [" << ink->first
        << ", " << ink->second + 1 << ")";
  }
}

TEST_F(InputBoxTest, ALineBreakIsDrawnBlankAsSpacesAreWhereverItStands) {
  struct Case {
    const char* what;
    const wchar_t* text;
  };
  for (const auto& [what, text] :
       {Case{"CR LF between", L"中\r\n国"}, Case{"first", L"\r\n国"}, Case{"last", L"中\r\n"},
        Case{"a CR alone", L"中\r国"}, Case{"an LF alone", L"中\n国"}}) {
    SCOPED_TRACE(what);
    typeInto(IDC_TEXT1, text);
    focus(IDC_TEXT2);  // no selection drawn
    const std::wstring_view units(text);
    const std::optional<double> from = model().xOf(units.find_first_of(L"\r\n"));
    const std::optional<double> to = model().xOf(units.find_last_of(L"\r\n") + 1);
    ASSERT_TRUE(from && to);
    EXPECT_GT(*to, *from) << "it takes the room of spaces";
    const auto origin = static_cast<int>(LOWORD(SendMessageW(input(), EM_POSFROMCHAR, 0, 0)));
    const int left = origin + static_cast<int>(std::lround(*from));
    const int right = origin + static_cast<int>(std::lround(*to));
    const Pixels pixels = clientPixels(input());
    const COLORREF background = pixels.at(1, 1);
    EXPECT_TRUE(inkedBetween(pixels, background, 0, left) ||
                inkedBetween(pixels, background, right, pixels.width - 3))
        << "the hanzi are drawn";
    // A pixel in from either side: the glyphs beside it may touch their cells' edges.
    EXPECT_FALSE(inkedBetween(pixels, background, left + 1, right - 1))
        << "ink in the break's cell [" << left << ", " << right << ")";
  }
}

// A stock edit box beside Text1, the same size and in the same font, for what the system's
// own text engine draws.
class StockEdit {
 public:
  StockEdit(HWND beside, const wchar_t* text) {
    RECT frame{};
    GetWindowRect(beside, &frame);
    MapWindowPoints(HWND_DESKTOP, GetParent(beside), reinterpret_cast<POINT*>(&frame), 2);
    edit_ = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, frame.left,
                            frame.bottom + 4, frame.right - frame.left, frame.bottom - frame.top,
                            GetParent(beside), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit_, WM_SETFONT, static_cast<WPARAM>(SendMessageW(beside, WM_GETFONT, 0, 0)),
                 TRUE);
  }
  ~StockEdit() { DestroyWindow(edit_); }
  StockEdit(const StockEdit&) = delete;
  StockEdit& operator=(const StockEdit&) = delete;

  HWND handle() const { return edit_; }

 private:
  HWND edit_ = nullptr;
};

// The columns of ink of what `box` draws, a few pixels in from its edges, where a frame may be.
std::vector<bool> textShape(HWND box) {
  const Pixels pixels = clientPixels(box);
  return inkProfile(pixels, pixels.at(pixels.width / 2, 0), 1, pixels.height - 1, 3,
                    pixels.width - 3);
}

// How many columns differ between two shapes, the shorter counted as blank where it ends.
std::size_t differingColumns(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t differ = 0;
  for (std::size_t x = 0; x < std::max(a.size(), b.size()); ++x) {
    if ((x < a.size() && a[x]) != (x < b.size() && b[x])) ++differ;
  }
  return differ;
}

TEST_F(InputBoxTest, RightToLeftTextIsOrderedAndJoinedAsTheSystemEditBoxDrawsIt) {
  struct Case {
    const char* what;
    const wchar_t* text;
  };
  for (const auto& [what, text] : {Case{"Hebrew, in reading order", L"שלום עולם"},
                                   Case{"Arabic, its letters joined", L"سلام عليكم"},
                                   Case{"a Hebrew word amid Latin ones", L"abc שלום def"}}) {
    SCOPED_TRACE(what);
    typeInto(IDC_TEXT1, text);
    focus(IDC_TEXT2);  // no selection drawn
    const StockEdit stock(input(), text);
    pump();
    const std::vector<bool> ours = textShape(input());
    const std::vector<bool> theirs = textShape(stock.handle());
    ASSERT_GT(theirs.size(), 10u) << "the stock box draws the text";
    // The same glyphs in the same places, whatever rounding leaves at a glyph's edge.
    EXPECT_LE(differingColumns(ours, theirs), 4u)
        << "ours " << ours.size() << " columns wide, the stock box's " << theirs.size();
  }
}

TEST_F(InputBoxTest, ASelectionInAShapedRunIsHighlightedWhereItsLettersAreDrawn) {
  typeInto(IDC_TEXT1, L"abc שלום def");
  focus(IDC_TEXT1);
  SendMessageW(input(), EM_SETSEL, 4, 8);  // the Hebrew word
  pump();
  const Pixels pixels = clientPixels(input());
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  std::optional<std::pair<int, int>> lit;
  for (int x = 0; x < pixels.width; ++x) {
    if (pixels.at(x, pixels.height / 2) != highlight) continue;
    if (!lit) lit = std::pair{x, x};
    lit->second = x;
  }
  ASSERT_TRUE(lit.has_value()) << "the selection is highlighted";
  // The word's own letters, wherever the engine put them, and nothing of `abc` or `def`.
  const std::vector<box::Cell> cells = model().visibleCells();
  double left = 1e9;
  double right = -1e9;
  for (std::size_t k = 4; k < 8; ++k) {
    left = std::min(left, cells[k].x);
    right = std::max(right, cells[k].x + cells[k].width);
  }
  EXPECT_GE(lit->first, box::kTextMargin + static_cast<int>(std::floor(left)) - 1);
  EXPECT_LE(lit->second, box::kTextMargin + static_cast<int>(std::ceil(right)) + 1);
  EXPECT_GT(countOf(pixels, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0u)
      << "the selected letters are drawn in the highlight's text colour";
}

TEST(PreeditFormats, TheInputMethodsAttributesAreItsFormats) {
  using Underline = box::PreeditFormat::Underline;
  const BYTE attributes[] = {ATTR_CONVERTED,        ATTR_CONVERTED, ATTR_TARGET_CONVERTED,
                             ATTR_TARGET_CONVERTED, ATTR_INPUT,     ATTR_INPUT_ERROR};
  const std::vector<box::PreeditFormat> formats = preeditFormatsOf(attributes);
  struct Expected {
    std::size_t start;
    std::size_t length;
    Underline underline;
    bool highlighted;
  };
  const Expected expected[] = {{0, 2, Underline::Solid, false},
                               {2, 2, Underline::Thick, true},
                               {4, 1, Underline::Dot, false},
                               {5, 1, Underline::Wave, false}};
  ASSERT_EQ(formats.size(), std::size(expected));
  for (std::size_t k = 0; k < formats.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(formats[k].start, expected[k].start);
    EXPECT_EQ(formats[k].length, expected[k].length);
    EXPECT_EQ(formats[k].underline, expected[k].underline);
    EXPECT_EQ(formats[k].highlighted, expected[k].highlighted);
  }
  EXPECT_TRUE(preeditFormatsOf({}).empty());
}

TEST_F(InputBoxTest, FortyThousandHanziCostWhatIsOnScreen) {
  std::wstring text(40000, L'国');
  typeInto(IDC_TEXT1, text.c_str());
  focus(IDC_TEXT1);
  holding({VK_CONTROL}, [&] { press(VK_END); });
  RECT client{};
  GetClientRect(input(), &client);
  const std::size_t cells = model().visibleCells().size();
  EXPECT_GT(cells, 5u);
  EXPECT_LT(cells, 200u) << "only what the box shows is laid out";
  press(VK_HOME);
  EXPECT_EQ(model().firstShown(), 0u);
  type(L"中");
  RedrawWindow(input(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(GetWindowTextLengthW(input()), 40001);
  EXPECT_EQ(textOf(input()).substr(0, 2), L"中国");
  press(VK_END);
  // The last character: a line box gives no place past it.
  const auto end = static_cast<DWORD>(SendMessageW(input(), EM_POSFROMCHAR, 40000, 0));
  ASSERT_NE(end, static_cast<DWORD>(-1)) << "the end is in sight";
  EXPECT_LE(static_cast<LONG>(LOWORD(end)), client.right);
  EXPECT_EQ(selectionOf(input()), (Selection{40001, 0}));
}

}  // namespace
}  // namespace velorin::win32
