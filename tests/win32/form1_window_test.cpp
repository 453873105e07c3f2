// What only the Win32 window shows, under Wine: its size, place and awareness of the screen's
// dpi, the controls in pixels, their fonts and tooltips, the default button's look, the
// results box's wrapping, the version read from the resource and a redraw at a new dpi. The
// window's behaviour that both front ends share is the window contract's
// (window_contract_test.cpp).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/pixels.h"
#include "tests/win32/wine_version.h"
#include "window/layout.h"
#include "window/win32/dpi.h"
#include "window/win32/wide.h"

namespace velorin::win32 {
namespace {

TEST_F(Form1WindowTest, OpensCentredAtTheTableSizeWithItsIcon) {
  const UINT dpi = windowDpi(window());
  RECT client{};
  GetClientRect(window(), &client);
  EXPECT_EQ(client.right, twipsToPixels(kForm1ClientWidth, dpi));
  EXPECT_EQ(client.bottom, twipsToPixels(kForm1ClientHeight, dpi));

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
  // Without the variable the screen is expected to have 96 dpi. std::stoul throws on text that
  // does not start with a number, which fails the test rather than falling back to 96.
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
    // Kept as a pointer so that a name absent from the table ends the test at the ASSERT below
    // instead of being dereferenced.
    for (const ControlLayout& each : kForm1Controls) {
      if (each.name == name) layout = &each;
    }
    ASSERT_NE(layout, nullptr) << name;
    int left = layout->left;
    int top = layout->top;
    // A child's left and top are relative to its frame, so the frame's own are added while both
    // are still twips: a child at 20 in a frame at 100 is expected at 120 before scaling.
    if (layout->parent == "Frame2") {  // measured from the frame's corner
      left += layoutOf("Frame2").left;
      top += layoutOf("Frame2").top;
    }
    RECT rect{};
    GetWindowRect(item(id), &rect);
    // GetWindowRect answers in screen coordinates. Mapping both corners as two POINTs brings them
    // into the main window's client area, where the table's positions are measured.
    MapWindowPoints(HWND_DESKTOP, window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, pixels(left)) << name;
    EXPECT_EQ(rect.top, pixels(top)) << name;
    // The far edge is scaled from the sum in twips, since scaling left and width apart can round
    // differently. At 15 twips to the pixel, left 20 and width 20 end at 40 twips, 2.67 pixels,
    // while each part alone is 1.33 pixels.
    EXPECT_EQ(rect.right, pixels(left + layout->width)) << name;
    EXPECT_EQ(rect.bottom, pixels(top + layout->height)) << name;
    EXPECT_EQ(fromWide(textOf(item(id))), layout->caption) << name;
  }
}

TEST_F(Form1WindowTest, TheBoxesUseSimSun12PointGb2312AndTheRestTheMessageFont) {
  const UINT dpi = windowDpi(window());
  // A control that was given no font answers WM_GETFONT with null. GetObjectW then leaves the
  // structure zeroed, and its empty face name fails the comparisons below.
  const auto fontOf = [](HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font;
  };
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    const LOGFONTW font = fontOf(item(id));
    EXPECT_STREQ(font.lfFaceName, L"SimSun");
    // A negative lfHeight means the height of the characters without internal leading, which is
    // how point sizes are counted. 12 points are 12 * 96 / 72 = 16 pixels at 96 dpi, so -16 is
    // expected there, and -24 at 144 dpi.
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
    // The expected face is what the system reports at the time of the test, so the check holds
    // whatever message font is configured.
    EXPECT_STREQ(fontOf(item(id)).lfFaceName, metrics.lfMessageFont.lfFaceName) << id;
  }
}

TEST_F(Form1WindowTest, TooltipsCarryTheTableTextsAndAboutHasNone) {
  HWND tooltip = nullptr;
  // The tooltip is a top-level window without a control id, so it is looked up by class among the
  // windows of this thread. The callback must convert to a plain function pointer and so cannot
  // capture; the result travels through the LPARAM. Returning TRUE continues the enumeration, so
  // with several matches the last one would be kept.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND each, LPARAM found) -> BOOL {
        if (className(each) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = each;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tooltip));
  ASSERT_NE(tooltip, nullptr);
  // The tooltip identifies a tool by hwnd and uId together, and uId is the control's handle here,
  // not its id. For a tool it does not know the zeroed buffer stays empty, which is what the check
  // on Command4 expects. The 256 passed along is the buffer's size in characters.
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

// As in a dialog, the focused push button is drawn as the default, the one Enter presses;
// back in a box, Start is again. What Enter then does is the window contract's.
TEST_F(Form1WindowTest, TheFocusedButtonIsTheDefaultAndInABoxStartIsAgain) {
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
    if (c.id == IDC_COMMAND2) continue;  // Enter would end the program
    MessageBoxes boxes;
    press(VK_RETURN);
    ASSERT_EQ(GetFocus(), item(IDC_TEXT1)) << "the button gave the focus back";
    EXPECT_TRUE(isDefault(IDC_COMMAND1)) << "in a box, Start is the default again";
    EXPECT_FALSE(isDefault(c.id));
  }
}

TEST_F(Form1WindowTest, ShiftTabFromAButtonBackIntoABoxMakesStartTheDefaultAgain) {
  for (int i = 0; i < 3; ++i) press(VK_TAB);  // Text2, Start, Clear
  ASSERT_EQ(GetFocus(), item(IDC_COMMAND3));
  // Two steps back from Clear pass over Start and end in Text2, so the default has to leave the
  // button that was last focused.
  holding({VK_SHIFT}, [&] {
    press(VK_TAB);
    press(VK_TAB);
  });
  ASSERT_EQ(GetFocus(), item(IDC_TEXT2));
  EXPECT_TRUE(SendMessageW(item(IDC_COMMAND1), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  EXPECT_FALSE(SendMessageW(item(IDC_COMMAND3), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
}

TEST_F(Form1WindowTest, TheResultsBoxWrapsLongLines) {
  std::wstring wide;
  for (int i = 0; i < 40; ++i) wide += L"中:5448 ";
  form_->setText(TextBox::Text2, fromWide(wide));
  EXPECT_GT(SendMessageW(item(IDC_TEXT2), EM_GETLINECOUNT, 0, 0), 1) << "one long line, wrapped";
  EXPECT_FALSE(GetWindowLongPtrW(item(IDC_TEXT2), GWL_STYLE) & WS_HSCROLL);
}

// The About box's version line is read from the program's own version resource.
TEST_F(Form1WindowTest, TheVersionIsTheResources) {
  const Version version = form_->appVersion();
  EXPECT_EQ(version.major, 1);
  EXPECT_EQ(version.minor, 0);
  EXPECT_EQ(version.revision, 1);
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
