#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/pixels.h"
#include "tests/win32/wine_version.h"
#include "velorin/version.h"
#include "window/layout.h"
#include "window/win32/dpi.h"
#include "window/win32/wide.h"

namespace velorin::win32 {
namespace {

TEST_F(Form1WindowTest, OpensCentredAtTheTableSizeCaptionedVelorinWithItsIcon) {
  const UINT dpi = windowDpi(window());
  RECT client{};
  GetClientRect(window(), &client);
  EXPECT_EQ(client.right, twipsToPixels(kForm1ClientWidth, dpi));
  EXPECT_EQ(client.bottom, twipsToPixels(kForm1ClientHeight, dpi));
  EXPECT_EQ(textOf(window()), L"Velorin");

  RECT outer{};
  GetWindowRect(window(), &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  EXPECT_NEAR(outer.left + outer.right, monitor.rcWork.left + monitor.rcWork.right, 1);
  EXPECT_NEAR(outer.top + outer.bottom, monitor.rcWork.top + monitor.rcWork.bottom, 1);

  const auto style = GetWindowLongPtrW(window(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the window must not be resizable";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_NE(GetClassLongPtrW(window(), GCLP_HICON), 0);
  EXPECT_NE(GetClassLongPtrW(window(), GCLP_HICONSM), 0);
}

// Also run on a screen of VELORIN_WINE_DPI dots per inch (see the CMake file), together with
// the size, place and font tests: there the window must be drawn at that dpi, not at 96.
TEST_F(Form1WindowTest, TakesTheDpiOfTheScreen) {
  const char* wanted = std::getenv("VELORIN_WINE_DPI");
  const UINT dpi =
      wanted != nullptr ? static_cast<UINT>(std::stoul(wanted)) : USER_DEFAULT_SCREEN_DPI;
  EXPECT_EQ(windowDpi(window()), dpi);
  RECT client{};
  GetClientRect(window(), &client);
  EXPECT_EQ(client.right, twipsToPixels(kForm1ClientWidth, dpi));
}

// The manifest asks for per-monitor awareness, v2 first: the window is laid out at the screen's
// dpi by the program itself and never stretched as a bitmap by the system, which Wine 10 does
// to a program that declares nothing. Windows 10 and Wine 10.0 grant the process v2 (its thread,
// which made the window, has the v2 context); Wine 8.0 knows no v2 and grants v1, the list's
// second choice. A window's own context is v2 on Windows only: Wine (8.0 and 10.0) keeps just a
// window's awareness and answers with the v1 context of it (dlls/win32u/window.c,
// get_window_dpi_awareness_context: `win->dpi_awareness | 0x10`).
TEST_F(Form1WindowTest, IsPerMonitorAwareAsItsManifestAsksSoNothingIsStretched) {
  using Context = HANDLE;
  using GetWindowContext = Context(WINAPI*)(HWND);
  using GetThreadContext = Context(WINAPI*)();
  using AwarenessOf = int(WINAPI*)(Context);
  using ContextsEqual = BOOL(WINAPI*)(Context, Context);
  using LogicalToPhysical = BOOL(WINAPI*)(HWND, POINT*);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto find = [user32](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(user32, name));
  };
  const auto windowContext =
      reinterpret_cast<GetWindowContext>(find("GetWindowDpiAwarenessContext"));
  const auto threadContext =
      reinterpret_cast<GetThreadContext>(find("GetThreadDpiAwarenessContext"));
  const auto awarenessOf =
      reinterpret_cast<AwarenessOf>(find("GetAwarenessFromDpiAwarenessContext"));
  const auto equal = reinterpret_cast<ContextsEqual>(find("AreDpiAwarenessContextsEqual"));
  const auto toPhysical =
      reinterpret_cast<LogicalToPhysical>(find("LogicalToPhysicalPointForPerMonitorDPI"));
  if (windowContext == nullptr || threadContext == nullptr || awarenessOf == nullptr ||
      equal == nullptr || toPhysical == nullptr) {
    GTEST_SKIP() << "a Windows older than 10 1607 knows no awareness of a window";
  }
  constexpr int kPerMonitorAware = 2;
  const Context perMonitorV2 = reinterpret_cast<Context>(static_cast<INT_PTR>(-4));
  const int wine = wineMajorVersion();
  EXPECT_EQ(awarenessOf(windowContext(window())), kPerMonitorAware);
  EXPECT_EQ(equal(threadContext(), perMonitorV2) != FALSE, wine == 0 || wine >= 10)
      << "the process's awareness, under Wine " << wine;
  EXPECT_EQ(equal(windowContext(window()), perMonitorV2) != FALSE, wine == 0)
      << "the window's context, under Wine " << wine;
  // Not stretched: a point of the window is the same pixel on the screen, at any dpi.
  RECT frame{};
  GetWindowRect(window(), &frame);
  POINT corner{frame.right - 1, frame.bottom - 1};
  ASSERT_TRUE(toPhysical(window(), &corner));
  EXPECT_EQ(corner.x, frame.right - 1);
  EXPECT_EQ(corner.y, frame.bottom - 1);
}

TEST_F(Form1WindowTest, EveryControlStandsWhereTheTableSaysAtTheWindowsDpi) {
  const UINT dpi = windowDpi(window());
  const auto pixels = [dpi](int twips) { return twipsToPixels(twips, dpi); };
  const std::pair<const char*, int> controls[] = {
      {"Text1", IDC_TEXT1},       {"Text2", IDC_TEXT2},       {"Command1", IDC_COMMAND1},
      {"Command2", IDC_COMMAND2}, {"Command3", IDC_COMMAND3}, {"Command4", IDC_COMMAND4},
      {"Frame1", IDC_FRAME1},     {"Frame2", IDC_FRAME2},
  };
  for (const auto& [name, id] : controls) {
    const ControlLayout* layout = nullptr;
    for (const ControlLayout& each : kForm1Controls) {
      if (each.name == name) layout = &each;
    }
    ASSERT_NE(layout, nullptr) << name;
    int left = layout->left;
    int top = layout->top;
    if (layout->parent == "Frame2") {  // measured from the frame's corner
      left += layoutOf("Frame2").left;
      top += layoutOf("Frame2").top;
    }
    RECT rect{};
    GetWindowRect(item(id), &rect);
    MapWindowPoints(HWND_DESKTOP, window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, pixels(left)) << name;
    EXPECT_EQ(rect.top, pixels(top)) << name;
    EXPECT_EQ(rect.right, pixels(left + layout->width)) << name;
    EXPECT_EQ(rect.bottom, pixels(top + layout->height)) << name;
    EXPECT_EQ(fromWide(textOf(item(id))), layout->caption) << name;
  }
}

TEST_F(Form1WindowTest, TheBoxesUseSimSun12PointGb2312AndTheRestTheMessageFont) {
  const UINT dpi = windowDpi(window());
  const auto fontOf = [](HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font;
  };
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    const LOGFONTW font = fontOf(item(id));
    EXPECT_STREQ(font.lfFaceName, L"SimSun");
    EXPECT_EQ(font.lfHeight, -MulDiv(12, static_cast<int>(dpi), 72));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  for (const int id :
       {IDC_COMMAND1, IDC_COMMAND2, IDC_COMMAND3, IDC_COMMAND4, IDC_FRAME1, IDC_FRAME2}) {
    EXPECT_STREQ(fontOf(item(id)).lfFaceName, metrics.lfMessageFont.lfFaceName) << id;
  }
}

TEST_F(Form1WindowTest, TooltipsCarryTheTableTextsAndAboutHasNone) {
  HWND tooltip = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND each, LPARAM found) -> BOOL {
        if (className(each) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = each;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tooltip));
  ASSERT_NE(tooltip, nullptr);
  const auto tipOf = [&](int id) {
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window();
    tool.uId = reinterpret_cast<UINT_PTR>(item(id));
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return std::wstring(text);
  };
  EXPECT_EQ(tipOf(IDC_TEXT1), L"输入欲查询区位码的汉字, 可以连续输入多个");
  EXPECT_EQ(tipOf(IDC_TEXT2), L"显示查询结果, 最后查询的结果显示在最上面");
  EXPECT_EQ(tipOf(IDC_COMMAND1), L"开始查询");
  EXPECT_EQ(tipOf(IDC_COMMAND2), L"退出查询");
  EXPECT_EQ(tipOf(IDC_COMMAND3), L"清除查询结果");
  EXPECT_EQ(tipOf(IDC_COMMAND4), L"");
}

TEST_F(Form1WindowTest, StartsWithTheFocusInTheEmptyInputBox) {
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(textOf(item(IDC_TEXT1)), L"");
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"");
}

TEST_F(Form1WindowTest, TabWalksTheBoxesThenStartClearAboutExitAndRoundAgain) {
  const int order[] = {IDC_TEXT2,    IDC_COMMAND1, IDC_COMMAND3,
                       IDC_COMMAND4, IDC_COMMAND2, IDC_TEXT1};
  for (const int id : order) {
    press(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
}

TEST_F(Form1WindowTest, EnterInTheInputBoxQueriesAndKeepsTheFocusAndTheWholeInputSelected) {
  // A leading space tells the two selections apart: the query selects all three units, the
  // focus handler (which must not run here) would select only two.
  typeInto(IDC_TEXT1, L" 中国");
  press(VK_RETURN);
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n");
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字");
  EXPECT_EQ(selectionOf(item(IDC_TEXT2)), (Selection{0, 16})) << "the new line with its CR LF";
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(selectionOf(item(IDC_TEXT1)), (Selection{0, 3}));
}

TEST_F(Form1WindowTest, ClickingStartQueriesAndTheReturningFocusSelectsTheTrimmedLength) {
  typeInto(IDC_TEXT1, L" 中国");
  SendMessageW(item(IDC_COMMAND1), BM_CLICK, 0, 0);
  pump();
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字");
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(selectionOf(item(IDC_TEXT1)), (Selection{0, 2}));
}

TEST_F(Form1WindowTest, NewLinesGoOnTopAndTabIntoTheResultsSelectsTheNewestWithItsLineBreak) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  typeInto(IDC_TEXT1, L"啊");
  press(VK_RETURN);
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"啊:1601 \r\n中:5448 国:2590 \r\n");
  EXPECT_EQ(textOf(window()), L"Velorin - 2次, 3个汉字");
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), item(IDC_TEXT2));
  EXPECT_EQ(selectionOf(item(IDC_TEXT2)), (Selection{0, 9}));
}

TEST_F(Form1WindowTest, EnterInTheResultsBoxPressesStart) {
  typeInto(IDC_TEXT1, L"中国");
  focus(IDC_TEXT2);
  press(VK_RETURN);
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字");
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n") << "Enter wrote no line break";
}

TEST_F(Form1WindowTest, EnterOnAnotherButtonPressesThatButtonNotStart) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  focus(IDC_COMMAND3);
  press(VK_RETURN);
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"") << "Clear ran";
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字") << "Start did not run again";
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
}

TEST_F(Form1WindowTest, EnterOnAButtonTabbedToPressesThatButtonAndInABoxStartAgain) {
  const auto isDefault = [&](int id) {
    return (SendMessageW(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
  };
  struct Case {
    const char* button;
    int id;
    int tabs;  // from Text1: Text2, Start, Clear, About, Exit
  };
  for (const Case& c : {Case{"Clear", IDC_COMMAND3, 3}, Case{"About", IDC_COMMAND4, 4},
                        Case{"Exit", IDC_COMMAND2, 5}}) {
    SCOPED_TRACE(c.button);
    TearDown();
    quit_ = false;
    SetUp();
    typeInto(IDC_TEXT1, L"中国");
    press(VK_RETURN);
    for (int i = 0; i < c.tabs; ++i) press(VK_TAB);
    ASSERT_EQ(GetFocus(), item(c.id));
    EXPECT_TRUE(isDefault(c.id)) << "the focused button is the default";
    EXPECT_FALSE(isDefault(IDC_COMMAND1)) << "and Start is not";
    MessageBoxes boxes;
    press(VK_RETURN);
    if (c.id == IDC_COMMAND2) {
      EXPECT_FALSE(IsWindow(window())) << "Exit ended the program";
      continue;
    }
    EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字") << "Start did not run again";
    EXPECT_EQ(boxes.shown().size(), c.id == IDC_COMMAND4 ? 1u : 0u);
    if (c.id == IDC_COMMAND3) {
      EXPECT_EQ(textOf(item(IDC_TEXT2)), L"") << "Clear ran";
    }
    ASSERT_EQ(GetFocus(), item(IDC_TEXT1)) << "the button gave the focus back";
    EXPECT_TRUE(isDefault(IDC_COMMAND1)) << "in a box, Start is the default again";
    EXPECT_FALSE(isDefault(c.id));
    press(VK_RETURN);
    EXPECT_EQ(textOf(window()), L"Velorin - 2次, 4个汉字") << "Enter in the box pressed Start";
  }
}

TEST_F(Form1WindowTest, ShiftTabFromAButtonBackIntoABoxMakesStartTheDefaultAgain) {
  for (int i = 0; i < 3; ++i) press(VK_TAB);  // Text2, Start, Clear
  ASSERT_EQ(GetFocus(), item(IDC_COMMAND3));
  holding({VK_SHIFT}, [&] {
    press(VK_TAB);
    press(VK_TAB);
  });
  ASSERT_EQ(GetFocus(), item(IDC_TEXT2));
  EXPECT_TRUE(SendMessageW(item(IDC_COMMAND1), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  EXPECT_FALSE(SendMessageW(item(IDC_COMMAND3), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
}

TEST_F(Form1WindowTest, TheResultsBoxIsReadOnlyAndWrapsLongLines) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  focus(IDC_TEXT2);
  PostMessageW(item(IDC_TEXT2), WM_CHAR, L'x', 1);
  pump();
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n");

  std::wstring wide;
  for (int i = 0; i < 40; ++i) wide += L"中:5448 ";
  form_->setText(TextBox::Text2, fromWide(wide));
  EXPECT_GT(SendMessageW(item(IDC_TEXT2), EM_GETLINECOUNT, 0, 0), 1) << "one long line, wrapped";
  EXPECT_FALSE(GetWindowLongPtrW(item(IDC_TEXT2), GWL_STYLE) & WS_HSCROLL);
}

TEST_F(Form1WindowTest, BothBoxesTakeTextFarBeyondTheEditDefaultLimit) {
  // An edit holds 30,000 characters unless told otherwise, and replacing the selection (as
  // typing, pasting and putting a new result line on top do) stops at that limit.
  const std::wstring input(40000, L'中');
  focus(IDC_TEXT1);
  SendMessageW(item(IDC_TEXT1), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(input.c_str()));
  EXPECT_EQ(GetWindowTextLengthW(item(IDC_TEXT1)), 40000);

  std::wstring results;
  for (int i = 0; i < 5000; ++i) results += L"中:5448 国:2590 \r\n";
  SetWindowTextW(item(IDC_TEXT2), results.c_str());
  typeInto(IDC_TEXT1, L"啊");
  press(VK_RETURN);
  EXPECT_EQ(GetWindowTextLengthW(item(IDC_TEXT2)), 80000 + 9);
  EXPECT_EQ(textOf(item(IDC_TEXT2)).substr(0, 16), L"啊:1601 \r\n中:5448 ");
}

TEST_F(Form1WindowTest, EscExitOrClosingEndsTheProgramWherever) {
  enum class How { Escape, AltX, ExitClicked, Close };
  struct Case {
    const char* how;
    int focus;
    How by;
  };
  for (const Case& c :
       {Case{"Esc in the input box", IDC_TEXT1, How::Escape},
        Case{"Esc in the results box", IDC_TEXT2, How::Escape},
        Case{"Esc on a button", IDC_COMMAND4, How::Escape}, Case{"Alt+X", IDC_TEXT1, How::AltX},
        Case{"a click on Exit", IDC_TEXT1, How::ExitClicked},
        Case{"closing the window", IDC_TEXT2, How::Close}}) {
    SCOPED_TRACE(c.how);
    TearDown();
    quit_ = false;
    SetUp();
    typeInto(IDC_TEXT1, L"中国");
    focus(c.focus);
    switch (c.by) {
      case How::Escape:
        press(VK_ESCAPE);
        break;
      case How::AltX:
        pressAlt(L'x');
        break;
      case How::ExitClicked:
        SendMessageW(item(IDC_COMMAND2), BM_CLICK, 0, 0);
        pump();
        break;
      case How::Close:
        PostMessageW(window(), WM_CLOSE, 0, 0);
        pump();
        break;
    }
    EXPECT_FALSE(IsWindow(window())) << "the window is still there";
    EXPECT_TRUE(quit_) << "the message loop was not told to end";
  }
}

TEST_F(Form1WindowTest, AccessKeysPressTheirButtons) {
  typeInto(IDC_TEXT1, L"中国");
  pressAlt(L's');
  EXPECT_EQ(textOf(window()), L"Velorin - 1次, 2个汉字");
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  pressAlt(L'c');
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"");
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
}

TEST_F(Form1WindowTest, AboutShowsTheVersionOfTheResourceAndReturnsTheFocusToTheInput) {
  typeInto(IDC_TEXT1, L" 中国");
  MessageBoxes boxes;
  pressAlt(L'a');
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, L"关于 " + toWide(VELORIN_APP_TITLE_UTF16));
  EXPECT_NE(boxes.shown()[0].text.find(L"版本: 1.0.1"), std::wstring::npos);
  EXPECT_EQ(boxes.shown()[0].text.rfind(L"Velorin\r\n\r\n", 0), 0u);
  EXPECT_EQ(form_->appVersion().revision, 1);
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(selectionOf(item(IDC_TEXT1)), (Selection{0, 2})) << "the focus handler ran";
}

TEST_F(Form1WindowTest, AfterTheEmptyInputMessageTheFocusHandlerRunsOnlyIfTheFocusHadLeft) {
  struct Case {
    const char* how;
    bool click;
    Selection afterwards;
  };
  for (const Case& c :
       {Case{"Enter in the input box: all spaces stay selected", false, {0, 2}},
        Case{"a click on Start: the handler selects the trimmed nothing", true, {0, 0}}}) {
    SCOPED_TRACE(c.how);
    typeInto(IDC_TEXT1, L"  ");
    focus(IDC_TEXT1);
    MessageBoxes boxes;
    if (c.click) {
      SendMessageW(item(IDC_COMMAND1), BM_CLICK, 0, 0);
      pump();
    } else {
      press(VK_RETURN);
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, toWide(VELORIN_APP_TITLE_UTF16)) << "the application title";
    EXPECT_EQ(boxes.shown()[0].text, L"请先输入欲查询的汉字。");
    EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
    EXPECT_EQ(selectionOf(item(IDC_TEXT1)), c.afterwards);
    EXPECT_EQ(textOf(window()), L"Velorin");
  }
}

TEST_F(Form1WindowTest, ActivatingTheWindowAgainRestoresTheFocusWithoutRunningItsHandler) {
  typeInto(IDC_TEXT1, L" 中国");
  focus(IDC_TEXT1);
  SendMessageW(item(IDC_TEXT1), EM_SETSEL, 0, 3);  // what the handler would shorten to 2

  HWND other = CreateWindowExW(0, WC_STATICW, L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  pump();
  ASSERT_NE(GetActiveWindow(), window());
  SetActiveWindow(window());
  pump();
  DestroyWindow(other);
  pump();

  EXPECT_EQ(GetActiveWindow(), window());
  EXPECT_EQ(GetFocus(), item(IDC_TEXT1));
  EXPECT_EQ(selectionOf(item(IDC_TEXT1)), (Selection{0, 3}));
}

// Moving to a monitor of another dpi relays the window: what it shows then must be what it
// shows when drawn afresh, with nothing of the old, smaller drawing left behind.
TEST_F(Form1WindowTest, ANewDpiRedrawsTheWholeWindowWithNothingLeftBehind) {
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  focus(IDC_COMMAND3);  // no blinking caret in either capture
  SetCursorPos(0, 0);
  pumpFor(100);
  RECT place{};
  GetWindowRect(window(), &place);
  const UINT dpi = windowDpi(window()) * 3 / 2;
  RECT suggested{place.left, place.top, place.left + (place.right - place.left) * 3 / 2,
                 place.top + (place.bottom - place.top) * 3 / 2};
  SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  pumpFor(200);
  // Wine 10 moves the pointer over a box when the window grows, and the box's border turns
  // hot until it leaves: the same border in both captures, so that only a stray old
  // drawing differs.
  const auto pointerGone = [&] {
    for (const int id : {IDC_TEXT1, IDC_TEXT2}) SendMessageW(item(id), WM_MOUSELEAVE, 0, 0);
    pumpFor(50);
  };
  pointerGone();
  const Pixels relaid = windowPixels(window());
  RedrawWindow(window(), nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpFor(200);
  pointerGone();
  const Pixels afresh = windowPixels(window());
  ASSERT_EQ(relaid.width, afresh.width);
  ASSERT_EQ(relaid.height, afresh.height);
  std::size_t stray = 0;
  for (std::size_t i = 0; i < relaid.colours.size(); ++i) {
    if (relaid.colours[i] != afresh.colours[i]) ++stray;
  }
  EXPECT_EQ(stray, 0u) << "pixels left of the drawing at the old dpi";
}

}  // namespace
}  // namespace velorin::win32
