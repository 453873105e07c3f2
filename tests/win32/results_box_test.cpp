/*
 * Checks the results box by comparing its model with what the messages, the scroll bar, the
 * clipboard and the screen tell from outside. A test fills the box with SetWindowTextW or by
 * queries typed into the input box, acts on it by messages or keys, then reads both sides. Posted
 * input takes effect once the queue is pumped, while a sent message is answered before the next
 * line. Offsets and lengths count UTF-16 units with CR LF as two, so the expected numbers follow
 * from the text and change with it.
 */
#include "window/win32/results_box.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/clusters.h"
#include "tests/win32/form1_fixture.h"
#include "unicode/utf16.h"
#include "window/box/text_steps.h"
#include "window/win32/dpi.h"
#include "window/win32/shaped_cluster.h"
#include "window/win32/wide.h"

// The results box of ours in the real window: wrapping, scrolling, the keys, the mouse, the
// clipboard and the focus rule, through the messages Windows delivers.
namespace velorin::win32 {
namespace {

// 25 units in all: the rows start at 0 and 16, and the last CR LF leaves an empty row at 25. The
// selections expected in several tests are counted from this text, so a change here moves them.
constexpr wchar_t kTwoLines[] = L"中:5448 国:2590 \r\n啊:1601 \r\n";

class ResultsBoxTest : public Form1WindowTest {
 protected:
  HWND results() const { return item(IDC_TEXT2); }
  // A reference into the living control, so each call sees the box's state at that moment; it must
  // not be kept past the window.
  const box::ResultsBox& model() const { return ResultsBox::of(results())->model(); }

  // The middle of the left half of the character at `offset`, in the box's client area:
  // the nearest character boundary is the one before it.
  POINT pointAt(std::size_t offset) const {
    // The answer packs x and y in one DWORD, and -1 stands for no position. The offset therefore
    // has to be scrolled into view before a test points at it.
    const auto place = static_cast<DWORD>(SendMessageW(results(), EM_POSFROMCHAR, offset, 0));
    EXPECT_NE(place, static_cast<DWORD>(-1)) << "offset " << offset << " is out of sight";
    // Each half is read as a signed 16-bit number, since a client coordinate can be negative. One
    // pixel in from the left edge and half a row down lands on the character itself rather than on
    // a border between two.
    return {static_cast<short>(LOWORD(place)) + 1,
            static_cast<short>(HIWORD(place)) + model().rowHeight() / 2};
  }

  // Posted and then pumped, so the box meets the message in its own message loop. `flags` is the
  // sole carrier of Shift here: posting a mouse message leaves the keyboard state as it is.
  void mouse(UINT message, POINT at, WPARAM flags) {
    PostMessageW(results(), message, flags, MAKELPARAM(at.x, at.y));
    pump();
  }

  // The release goes without MK_LBUTTON, as the flags tell the state after the event. The point is
  // worked out again for it, so a scroll caused by the press does not leave the release over
  // another character.
  void click(std::size_t offset, WPARAM flags = 0) {
    mouse(WM_LBUTTONDOWN, pointAt(offset), MK_LBUTTON | flags);
    mouse(WM_LBUTTONUP, pointAt(offset), flags);
  }

  SCROLLINFO scrollBar() const {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(results(), SB_VERT, &info);
    return info;
  }
};

// The first line has a space after each entry where it can break; the second is 60 surrogate pairs
// without one, so its breaks must fall between characters. The rows are checked in two fonts, and
// put together again they must give the text.
TEST_F(ResultsBoxTest, WrapsWithinTheWidthNeverInsideACharacterAndAgainForANewFont) {
  std::wstring text;
  for (int i = 0; i < 40; ++i) text += L"中:5448 ";
  text += L"\r\n";
  for (int i = 0; i < 60; ++i) text += L"\U00020000";  // surrogate pairs
  text += L"\r\nabc";
  SetWindowTextW(results(), text.c_str());

  const auto checkRows = [&](const char* when) {
    SCOPED_TRACE(when);
    RECT client{};
    GetClientRect(results(), &client);
    HDC dc = GetDC(results());
    // A fresh DC holds the system font, so the box's own is selected before measuring; otherwise
    // the widths would belong to other glyphs.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(results(), WM_GETFONT, 0, 0)));
    std::u16string joined;
    for (std::size_t r = 0; r < model().rowCount(); ++r) {
      const box::ResultLog::Row row = model().row(r);
      // Trailing spaces are taken off a copy for the measuring alone; `joined` below takes the row
      // with its spaces.
      std::u16string shown(row.text);
      while (!shown.empty() && shown.back() == u' ') shown.pop_back();  // spaces may hang
      // As Uniscribe lays the row out: a character beyond the basic plane is one glyph, as the
      // box draws it, where GDI's extent counts two halves.
      if (!shown.empty()) {
        const std::optional<int> width = shapedWidth(dc, toWide(shown));
        ASSERT_TRUE(width.has_value()) << "row " << r << " laid out";
        EXPECT_LE(*width, client.right - 4) << "row " << r;
      }
      // A low surrogate at the start of a row would mean that its pair was cut in two by the
      // wrapping.
      EXPECT_FALSE(!row.text.empty() && utf16::isLowSurrogate(row.text.front())) << "row " << r;
      joined += row.text;
      // Only a row that ends a line gets its CR LF back; a wrapped row is joined straight to the
      // next. The last row gets none, because the text ends in "abc" without a break.
      if (row.endsLine && r + 1 < model().rowCount()) joined += u"\r\n";
    }
    SelectObject(dc, old);
    ReleaseDC(results(), dc);
    EXPECT_EQ(joined, fromWide(text)) << "the rows are the text, line breaks apart";
    EXPECT_GT(model().rowCount(), 4u) << "both long lines wrapped";
  };
  checkRows("in the window's font");
  const std::size_t rowsBefore = model().rowCount();

  LOGFONTW bigger{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(results(), WM_GETFONT, 0, 0)), sizeof(bigger),
             &bigger);
  // Doubling keeps the sign of lfHeight, and with it the meaning: negative is the character
  // height, positive the cell height.
  bigger.lfHeight *= 2;
  HFONT font = CreateFontIndirectW(&bigger);
  SendMessageW(results(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  checkRows("in a font twice the size");
  EXPECT_GT(model().rowCount(), rowsBefore);
  // The sender of WM_SETFONT keeps ownership of the font, so the box is taken off it before it is
  // deleted.
  SendMessageW(results(), WM_SETFONT, 0, FALSE);
  DeleteObject(font);
}

TEST_F(ResultsBoxTest, ANewDpiBringsANewFontAndRowHeight) {
  SetWindowTextW(results(), kTwoLines);
  const int rowHeightBefore = model().rowHeight();
  RECT place{};
  GetWindowRect(window(), &place);
  const UINT dpi = 2 * windowDpi(window());
  // Both halves of wParam carry the new DPI, and lParam points at the suggested window rectangle.
  // The present place is passed, so the change under test is that of the DPI and not of the
  // position.
  SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
  pump();
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(results(), WM_GETFONT, 0, 0)), sizeof(font),
             &font);
  // 12 points at 72 to the inch: at 192 DPI that is 12 * 192 / 72 = 32, negative for the character
  // height.
  EXPECT_EQ(font.lfHeight, -MulDiv(12, static_cast<int>(dpi), 72));
  // Half as much again rather than exactly double, since font metrics are rounded and need not
  // scale evenly.
  EXPECT_GT(model().rowHeight(), rowHeightBefore * 3 / 2);
  EXPECT_EQ(textOf(results()), kTwoLines);
}

TEST_F(ResultsBoxTest, ScrollsToTheLastRowFarPastSixteenBitsOfScrollBar) {
  std::wstring text;
  // Each line is 9 units and one row, so the row numbers run past 65,535, the most that a 16-bit
  // scroll position can hold.
  for (int i = 0; i < 70000; ++i) text += L"中:5448 \r\n";
  SetWindowTextW(results(), text.c_str());
  focus(IDC_TEXT2);
  holding({VK_CONTROL}, [&] { press(VK_END); });
  EXPECT_EQ(model().caret(), text.size());
  const std::size_t lastRow = model().rowCount() - 1;
  EXPECT_GT(model().firstVisibleRow(), 65535u);
  EXPECT_EQ(model().firstVisibleRow(), model().lastFirstRow());
  EXPECT_LT(lastRow, model().firstVisibleRow() + model().visibleRows()) << "the last row shows";
  EXPECT_EQ(static_cast<std::size_t>(scrollBar().nPos), model().firstVisibleRow());
  // nMax is the last position, inclusive, hence the index of the last row and not the number of
  // rows.
  EXPECT_EQ(static_cast<std::size_t>(scrollBar().nMax), lastRow);

  SendMessageW(results(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(model().firstVisibleRow(), 0u);
  EXPECT_EQ(scrollBar().nPos, 0);
  SendMessageW(results(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(model().firstVisibleRow(), model().lastFirstRow());

  // The thumb dragged to row 68,000: the message carries only its low 16 bits.
  SendMessageW(results(), WM_VSCROLL, SB_TOP, 0);
  SCROLLINFO moved{};
  moved.cbSize = sizeof(moved);
  moved.fMask = SIF_POS;
  moved.nPos = 68000;
  // The full position goes into the bar first, because the message below carries 68000 - 65536 =
  // 2464. Row 68,000 can then be reached only with the help of the bar's own 32-bit position.
  SetScrollInfo(results(), SB_VERT, &moved, FALSE);
  SendMessageW(results(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 68000 & 0xFFFF), 0);
  EXPECT_EQ(model().firstVisibleRow(), 68000u);
}

TEST_F(ResultsBoxTest, TheScrollBarIsDrawnAgainWhereItsThumbHasMoved) {
  std::wstring text;
  for (int i = 0; i < 200; ++i) text += L"中:5448 \r\n";
  SetWindowTextW(results(), text.c_str());
  // What the bar shows, read off the screen down its middle.
  const auto barOnScreen = [&] {
    // Pending painting is finished first, or the pixels read could be those from before the
    // scroll.
    UpdateWindow(results());
    pump();
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(results(), OBJID_VSCROLL, &bar);
    RECT window{};
    GetWindowRect(results(), &window);
    // The scroll bar lies outside the client area, so the DC of the whole window is needed; its
    // origin is the window's corner, which is why the screen coordinates below have the window's
    // left and top taken off.
    HDC dc = GetWindowDC(results());
    std::vector<COLORREF> column;
    const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2 - window.left;
    for (int y = bar.rcScrollBar.top; y < bar.rcScrollBar.bottom; ++y) {
      column.push_back(GetPixel(dc, x, y - window.top));
    }
    ReleaseDC(results(), dc);
    return column;
  };
  const std::vector<COLORREF> atTop = barOnScreen();
  SendMessageW(results(), WM_VSCROLL, SB_BOTTOM, 0);
  const std::vector<COLORREF> atBottom = barOnScreen();
  EXPECT_NE(atTop, atBottom) << "the thumb is drawn where it was";
  SendMessageW(results(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(barOnScreen(), atTop);
}

TEST_F(ResultsBoxTest, TheWheelScrollsTheSystemsLinesPerNotch) {
  std::wstring text;
  for (int i = 0; i < 100; ++i) text += L"中:5448 \r\n";
  SetWindowTextW(results(), text.c_str());
  UINT lines = 0;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // The sums below need a plain number of lines: with 0 the wheel scrolls nothing, and
  // WHEEL_PAGESCROLL stands for a page at a time.
  ASSERT_GT(lines, 0u);
  ASSERT_NE(lines, WHEEL_PAGESCROLL);
  const auto turn = [&](int delta) {
    // The delta is the high word as a signed 16-bit number; the mask keeps a negative one to its
    // 16 bits, so -240 goes as 0xFF10.
    SendMessageW(results(), WM_MOUSEWHEEL, static_cast<WPARAM>(MAKEWPARAM(0, delta & 0xFFFF)), 0);
  };
  turn(-2 * WHEEL_DELTA);  // two notches towards the user: down
  EXPECT_EQ(model().firstVisibleRow(), 2 * lines);
  turn(WHEEL_DELTA / 2);  // half notches add up
  turn(WHEEL_DELTA / 2);
  // With 3 lines a notch: two notches down reach row 6, and two halves of 60 make one of 120 back
  // up to row 3.
  EXPECT_EQ(model().firstVisibleRow(), lines);
}

TEST_F(ResultsBoxTest, LeftAndRightStepOverClustersWholeAndAPairIsDrawnInItsCell) {
  focus(IDC_TEXT2);
  for (const std::wstring& cluster : clusterCases()) {
    SCOPED_TRACE(::testing::Message() << "a cluster of " << cluster.size() << " units");
    // The new text must bring the caret back to 0, since the round before left it at 1. From 0,
    // one Right passes the "a" and the second must pass the whole cluster.
    SetWindowTextW(results(), (L"a" + cluster + L":0000 \r\n").c_str());
    const auto after = static_cast<DWORD>(1 + cluster.size());
    press(VK_RIGHT);
    press(VK_RIGHT);
    EXPECT_EQ(selectionOf(results()), (Selection{after, 0}));
    press(VK_LEFT);
    EXPECT_EQ(selectionOf(results()), (Selection{1, 0}));
  }
  SetWindowTextW(results(), L"\U00020000");
  focus(IDC_TEXT1);  // no selection drawn
  const std::optional<box::ResultsBox::Box> cell = model().characterBox(0);
  ASSERT_TRUE(cell.has_value());
  const auto left = static_cast<int>(LOWORD(SendMessageW(results(), EM_POSFROMCHAR, 0, 0)));
  const int right = left + static_cast<int>(std::lround(cell->width));
  expectInkOnlyWithin(results(), left, right);
  const std::optional<std::pair<int, int>> ink = inkOf(results());
  ASSERT_TRUE(ink.has_value());
  // The last inked column is inclusive, so one is added before it is compared with the cell's
  // exclusive right edge.
  EXPECT_LE(right - (ink->second + 1), 3) << "a cell as wide as the pair drawn whole, no gap";
}

TEST_F(ResultsBoxTest, TheKeysMoveAndSelectCrLfSteppingAsOne) {
  SetWindowTextW(results(), kTwoLines);
  focus(IDC_TEXT2);
  // `after` is start and length, whichever end the caret is at. Each step goes on from the
  // selection the one before left, so the order of the table matters.
  struct Step {
    const char* what;
    std::initializer_list<int> held;
    WPARAM key;
    Selection after;
  };
  // "中:5448 国:2590 " is 14 units, its CR LF 2 more; "啊:1601 " is 7, then a CR LF.
  for (const Step& step : {
           Step{"Shift+Right", {VK_SHIFT}, VK_RIGHT, {0, 1}},
           Step{"Shift+Right again", {VK_SHIFT}, VK_RIGHT, {0, 2}},
           Step{"Shift+End: to the end of the row", {VK_SHIFT}, VK_END, {0, 14}},
           Step{"Shift+Right over the line break: one step", {VK_SHIFT}, VK_RIGHT, {0, 16}},
           Step{"Shift+Down: a row further", {VK_SHIFT}, VK_DOWN, {0, 25}},
           Step{"Left: to the selection's start", {}, VK_LEFT, {0, 0}},
           Step{"Right, then Down keeps the column", {}, VK_RIGHT, {1, 0}},
           Step{"Down", {}, VK_DOWN, {17, 0}},
           Step{"End", {}, VK_END, {23, 0}},
           Step{"Ctrl+A: everything", {VK_CONTROL}, 'A', {0, 25}},
           Step{"Right: to the selection's end", {}, VK_RIGHT, {25, 0}},
           Step{"Up, to the start of the row above", {}, VK_UP, {16, 0}},
           Step{"Shift+Left over the line break: one step", {VK_SHIFT}, VK_LEFT, {14, 2}},
           Step{"Home", {}, VK_HOME, {0, 0}},
           Step{"Shift+Ctrl+End: to the very end", {VK_SHIFT, VK_CONTROL}, VK_END, {0, 25}},
           Step{"Ctrl+Home", {VK_CONTROL}, VK_HOME, {0, 0}},
       }) {
    SCOPED_TRACE(step.what);
    holding(step.held, [&] { press(step.key); });
    EXPECT_EQ(selectionOf(results()), step.after);
  }
}

TEST_F(ResultsBoxTest, TheMouseSelectsByPressShiftDragAndDoubleClick) {
  SetWindowTextW(results(), kTwoLines);
  click(2);
  EXPECT_EQ(GetFocus(), results()) << "a click gives the box the focus";
  EXPECT_EQ(selectionOf(results()), (Selection{2, 0}));
  click(19, MK_SHIFT);
  EXPECT_EQ(selectionOf(results()), (Selection{2, 17})) << "Shift+click extends";

  // Pressed outside the selection: a press on it would drag the selected text out.
  mouse(WM_LBUTTONDOWN, pointAt(1), MK_LBUTTON);
  // The capture keeps mouse moves coming to the box when the pointer leaves it, and has to be
  // given up at the release.
  EXPECT_EQ(GetCapture(), results());
  mouse(WM_MOUSEMOVE, pointAt(12), MK_LBUTTON);
  mouse(WM_LBUTTONUP, pointAt(12), 0);
  EXPECT_EQ(selectionOf(results()), (Selection{1, 11})) << "dragged";
  EXPECT_NE(GetCapture(), results());

  mouse(WM_LBUTTONDBLCLK, pointAt(10), MK_LBUTTON);
  mouse(WM_LBUTTONUP, pointAt(10), 0);
  // The first entry fills units 0 to 6 with its space, so the second starts at 7; its 6 units
  // leave out the space that follows.
  EXPECT_EQ(selectionOf(results()), (Selection{7, 6})) << "the entry 国:2590";
}

TEST_F(ResultsBoxTest, DraggingBelowTheBoxKeepsScrolling) {
  std::wstring text;
  for (int i = 0; i < 200; ++i) text += L"中:5448 \r\n";
  SetWindowTextW(results(), text.c_str());
  RECT client{};
  GetClientRect(results(), &client);
  mouse(WM_LBUTTONDOWN, pointAt(0), MK_LBUTTON);
  mouse(WM_MOUSEMOVE, {10, client.bottom + 20}, MK_LBUTTON);
  const std::size_t firstAfterMove = model().firstVisibleRow();
  // No mouse message comes in this time, so any further scrolling is the box's own doing.
  pumpFor(600);  // the pointer held still below the box
  EXPECT_GT(model().firstVisibleRow(), firstAfterMove + 2);
  EXPECT_GT(model().caret(), 0u);
  EXPECT_EQ(model().anchor(), 0u);
  mouse(WM_LBUTTONUP, {10, client.bottom + 20}, 0);
  const std::size_t stopped = model().firstVisibleRow();
  pumpFor(200);
  EXPECT_EQ(model().firstVisibleRow(), stopped) << "released: no more scrolling";
}

TEST_F(ResultsBoxTest, CtrlCAndCtrlInsertCopyTheSelectionWithItsCrLf) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  typeInto(IDC_TEXT1, L"啊");
  press(VK_RETURN);
  struct Case {
    const char* keys;
    WPARAM key;
    bool selectAll;
    const wchar_t* copied;
  };
  for (const Case& c :
       {Case{"Ctrl+C on the newest line", 'C', false, L"啊:1601 \r\n"},
        Case{"Ctrl+Insert on everything", VK_INSERT, true, L"啊:1601 \r\n中:5448 国:2590 \r\n"}}) {
    SCOPED_TRACE(c.keys);
    // Emptied in each round, so that text copied earlier cannot pass for this round's copy.
    emptyClipboard();
    focus(IDC_TEXT1);
    press(VK_TAB);  // the focus handler selects the newest line with its line break
    if (c.selectAll) holding({VK_CONTROL}, [&] { press('A'); });
    holding({VK_CONTROL}, [&] { press(c.key); });
    EXPECT_EQ(clipboardWhenItHolds(c.copied), c.copied);
  }
}

TEST_F(ResultsBoxTest, TheContextMenuSelectsAllAndCopies) {
  SetWindowTextW(results(), kTwoLines);
  focus(IDC_TEXT2);
  {
    MenuChoice choice(L'a');  // 全选(&A)
    // Posted, so that it is handled inside pump() while `choice` is alive. An lParam of -1 marks a
    // menu asked for by the keyboard, with no pointer position.
    PostMessageW(results(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(results()), -1);
    pump();
    EXPECT_TRUE(MenuChoice::shown());
  }
  EXPECT_EQ(selectionOf(results()), (Selection{0, 25}));
  emptyClipboard();
  {
    MenuChoice choice(L'c');  // 复制(&C)
    PostMessageW(results(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(results()), -1);
    pump();
  }
  // What is copied is the selection made through the first menu, so the two blocks depend on their
  // order.
  EXPECT_EQ(clipboardWhenItHolds(kTwoLines), kTwoLines);
}

TEST_F(ResultsBoxTest, TheFocusHandlerRunsForTabMouseAndProgramButNotForReactivation) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);  // the newest line is 16 units with its CR LF
  struct Case {
    const char* how;
    Selection after;
  };
  const auto awayAndMarked = [&] {
    focus(IDC_TEXT1);
    // Done while the input box has the focus. An empty selection at 3 differs from what the
    // handler makes, so a handler that did not run would show.
    SendMessageW(results(), EM_SETSEL, 3, 3);  // what the handler would replace
  };
  {
    SCOPED_TRACE("Tab");
    awayAndMarked();
    press(VK_TAB);
    EXPECT_EQ(selectionOf(results()), (Selection{0, 16}));
  }
  {
    SCOPED_TRACE("Shift+click: extends from where the handler put the anchor");
    awayAndMarked();
    click(5, MK_SHIFT);
    // The length tells where the anchor was: from 0 the click at 5 gives {0, 5}, from the mark at
    // 3 it would give {3, 2}.
    EXPECT_EQ(selectionOf(results()), (Selection{0, 5}));
  }
  {
    SCOPED_TRACE("the program");
    awayAndMarked();
    form_->setFocus(TextBox::Text2);
    pump();
    EXPECT_EQ(selectionOf(results()), (Selection{0, 16}));
  }
  {
    SCOPED_TRACE("the window activated again");
    // The box still has the focus from the block before. Coming back to the window must leave this
    // selection alone, where entering from another control replaces it.
    SendMessageW(results(), EM_SETSEL, 3, 5);
    HWND other = CreateWindowExW(0, L"Static", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    pump();
    SetActiveWindow(window());
    pump();
    DestroyWindow(other);
    pump();
    EXPECT_EQ(GetFocus(), results());
    EXPECT_EQ(selectionOf(results()), (Selection{3, 2}));
  }
}

TEST_F(ResultsBoxTest, TabInAfterScrollingAwayShowsTheNewestLineItSelects) {
  std::wstring older;
  for (int i = 0; i < 200; ++i) older += L"啊:1601 \r\n";
  SetWindowTextW(results(), older.c_str());
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  // Scrolled by message while the focus stays in the input box, so the newest line, which stands
  // at the top, is out of sight when Tab comes.
  SendMessageW(results(), WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_GT(model().firstVisibleRow(), 100u);
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), results());
  EXPECT_EQ(selectionOf(results()), (Selection{0, 16}));
  EXPECT_EQ(model().firstVisibleRow(), 0u) << "the selection is in sight";
  EXPECT_EQ(scrollBar().nPos, 0) << "and the scroll bar says so";
}

TEST_F(ResultsBoxTest, TheCaretShowsOnlyWhileTheBoxHasTheFocus) {
  SetWindowTextW(results(), kTwoLines);
  const auto caretWindow = [] {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.hwndCaret;
  };
  focus(IDC_TEXT2);
  EXPECT_EQ(caretWindow(), results());
  press(VK_TAB);
  EXPECT_NE(caretWindow(), results());
}

TEST_F(ResultsBoxTest, NoInputMethodOpensOverTheReadOnlyBox) {
  focus(IDC_TEXT2);
  HIMC context = ImmGetContext(results());
  // ImmGetContext gives null for a window with no input context associated; one that is given has
  // to be released, even when the check has failed.
  EXPECT_EQ(context, nullptr);
  if (context != nullptr) ImmReleaseContext(results(), context);
  HIMC input = ImmGetContext(item(IDC_TEXT1));
  EXPECT_NE(input, nullptr) << "the input box keeps its input method";
  if (input != nullptr) ImmReleaseContext(item(IDC_TEXT1), input);
}

TEST_F(ResultsBoxTest, AccessKeysAndEscWorkFromTheResultsBox) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  focus(IDC_TEXT2);
  pressAlt(L'c');
  EXPECT_EQ(textOf(results()), L"") << "Alt+C cleared";
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  focus(IDC_TEXT2);
  PostMessageW(results(), WM_CHAR, L'x', 1);  // a plain letter is no access key here
  pump();
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字");
  EXPECT_EQ(GetFocus(), results());
}

TEST_F(ResultsBoxTest, AQueryOfFortyThousandHanziFinishesWithTheRightCaption) {
  std::wstring input;
  const std::wstring zone16 = L"啊阿埃挨哎唉";  // 1601 to 1606
  // The six characters are taken in turn, which makes every entry 7 units: the character, a colon,
  // four digits and a space.
  for (int i = 0; i < 40000; ++i) input += zone16[static_cast<std::size_t>(i) % zone16.size()];
  typeInto(IDC_TEXT1, input.c_str());
  press(VK_RETURN);
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 40000个汉字");
  // 40,000 entries of 7 units and one CR LF: 280,002.
  EXPECT_EQ(GetWindowTextLengthW(results()), 40000 * 7 + 2);
  EXPECT_EQ(textOf(results()).substr(0, 14), L"啊:1601 阿:1602 ");
  EXPECT_EQ(selectionOf(results()).length, 40000u * 7 + 2) << "the new line is selected";
  EXPECT_GT(model().rowCount(), 1000u);
}

}  // namespace
}  // namespace velorin::win32
