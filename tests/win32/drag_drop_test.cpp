// Drag and drop of text through OLE under Wine, by the user's own mouse and keys (SendInput):
// out of either box into Text1 and into another program, and from another program in. The
// other program is drop_peer.exe, a small window of its own at the top left of the screen.
#include <windows.h>

#include <ole2.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/show_text.h"
#include "tests/win32/form1_fixture.h"
#include "tests/win32/reader_process.h"
#include "tests/win32/real_pointer.h"
#include "window/win32/drag_drop/drop_target.h"
#include "window/win32/input_box.h"
#include "window/win32/results_box.h"
#include "window/win32/wide.h"

namespace velorin::win32 {
namespace {

using velorin::testing::show;

// The middle of the peer's window, which stands at (20, 20) and is 240 by 120.
constexpr POINT kPeer = {140, 80};

// drop_peer.exe, running: started, and waited for until its window is up.
class Peer {
 public:
  // `mode`: "target" or "source"; `text`: what a source drags.
  Peer(const wchar_t* mode, const std::wstring& text, const std::function<void()>& pump) {
    wchar_t directory[MAX_PATH] = {};
    wchar_t file[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    GetTempFileNameW(directory, L"dnd", 0, file);
    output_ = file;
    std::wstring command = L"\"" + besideThisProgram(L"drop_peer.exe") + L"\" " + mode + L" \"" +
                           output_ + L"\" " + text;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      ADD_FAILURE() << "the peer did not start: " << GetLastError();
      return;
    }
    started_ = true;
    waitFor(pump, [this] { return fields().contains(L"ready"); });
    EXPECT_TRUE(fields().contains(L"ready")) << "the peer's window never came up";
  }
  ~Peer() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    DeleteFileW(output_.c_str());
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Whether it has reported `field` yet; from any thread.
  bool reported(const wchar_t* field) const { return fields().contains(field); }

  // What it has reported, once it has ended (or after 30 s, what it has reported by then).
  std::map<std::wstring, std::wstring> whenDone(const std::function<void()>& pump) {
    if (started_) {
      waitFor(pump, [this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; });
    }
    return fields();
  }

 private:
  template <typename Until>
  void waitFor(const std::function<void()>& pump, Until until) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!until() && GetTickCount64() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      pump();
    }
  }

  std::map<std::wstring, std::wstring> fields() const {
    std::map<std::wstring, std::wstring> found;
    const std::wstring all = utf16FileText(output_);
    for (std::size_t at = 0; at < all.size();) {
      const std::size_t end = all.find(L'\n', at);
      if (end == std::wstring::npos) break;  // still being written
      const std::wstring line = all.substr(at, end - at);
      const std::size_t tab = line.find(L'\t');
      if (tab != std::wstring::npos) found[line.substr(0, tab)] = line.substr(tab + 1);
      at = end + 1;
    }
    return found;
  }

  std::wstring output_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

class DragDropTest : public Form1WindowTest {
 protected:
  HWND text1() const { return item(IDC_TEXT1); }
  HWND text2() const { return item(IDC_TEXT2); }
  const box::Editor& model(HWND box) const {
    if (box == text1()) return InputBox::of(box)->model();
    return ResultsBox::of(box)->model();
  }
  std::u16string textIn(HWND box) const { return model(box).text(0, model(box).size()); }

  // `box` focused in the active window (whose handler selects on its own: a press in an
  // inactive window would run it again), holding `text` with [start, end) selected.
  void setUp(HWND box, const wchar_t* text, std::size_t start, std::size_t end) {
    SetForegroundWindow(window());
    pump();
    SetFocus(box);
    SetWindowTextW(box, text);
    SendMessageW(box, EM_SETSEL, start, static_cast<LPARAM>(end));
    pump();
  }

  // Pumps until `done` holds, for at most 10 s: a drag runs its own loop within a pump.
  template <typename Done>
  void pumpUntil(Done done) {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!done() && GetTickCount64() < deadline) pumpFor(20);
  }

  std::function<void()> pumping() {
    return [this] { pump(); };
  }

  // The selection [start, end) of `box`, holding `text`, dragged by the user into a peer
  // that takes drops: what the peer reported.
  std::map<std::wstring, std::wstring> dragIntoPeer(HWND box, const wchar_t* text,
                                                    std::size_t start, std::size_t end) {
    Peer peer(L"target", L"", pumping());
    setUp(box, text, start, end);
    // Pressed first, so that the box holds the pointer before it moves off to the peer.
    const POINT from = screenPointOf(box, start, 4);
    movePointerTo(from);
    pressButton(true);
    pump();
    movePointerTo({from.x + 3 * GetSystemMetrics(SM_CXDRAG), from.y});
    movePointerTo(kPeer);
    LetGoWhen letGo([&] { return peer.reported(L"entered"); },
                    [&] { return peer.reported(L"effect"); });
    return peer.whenDone(pumping());
  }
};

std::wstring fieldOf(const std::map<std::wstring, std::wstring>& reported, const wchar_t* name) {
  const auto found = reported.find(name);
  return found == reported.end() ? L"(nothing)" : found->second;
}

TEST(DropEffectTest, CtrlCopiesAndOtherwiseAMoveWhereTheSourceAllowsOne) {
  struct Case {
    DWORD keys;
    DWORD allowed;
    DWORD effect;
  };
  constexpr DWORD kBoth = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  for (const Case c : {Case{MK_LBUTTON, kBoth, DROPEFFECT_MOVE},
                       Case{MK_LBUTTON | MK_CONTROL, kBoth, DROPEFFECT_COPY},
                       Case{MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY},
                       Case{MK_LBUTTON | MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
                       Case{MK_LBUTTON, DROPEFFECT_LINK, DROPEFFECT_NONE}}) {
    EXPECT_EQ(dropEffectFor(c.keys, c.allowed), c.effect)
        << "keys " << c.keys << ", allowed " << c.allowed;
  }
}

// Within Text1 the selection moves where it is let go, or with Ctrl is copied there; either
// way the text dropped is selected where it went. Each in a window of its own, so that its
// press is never the second of a double click with the one before.
class WithinText1Test : public DragDropTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WithinText1Test, ASelectionDraggedWithinText1MovesOrWithCtrlIsCopied) {
  const bool control = GetParam();
  setUp(text1(), L"中国人民", 0, 2);
  dragByUser(screenPointOf(text1(), 0, 4), screenPointOf(text1(), 3), control);
  pumpUntil([&] { return textIn(text1()) != u"中国人民"; });
  EXPECT_EQ(show(textIn(text1())), show(control ? u"中国人中国民" : u"人中国民"));
  EXPECT_EQ(model(text1()).anchor(), control ? 3u : 1u);
  EXPECT_EQ(model(text1()).caret(), control ? 5u : 3u);
}

INSTANTIATE_TEST_SUITE_P(MovedAndCopied, WithinText1Test, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& with) {
                           return with.param ? "WithCtrl" : "WithoutCtrl";
                         });

// Out of the results into another program: a copy, in both of the formats a program may read,
// the line break as Windows keeps it; the results stay as they were.
TEST_F(DragDropTest, ASelectionOfText2DraggedIntoAnotherProgramArrivesAsUnicodeAndAsGbk) {
  const auto got = dragIntoPeer(text2(), L"中:5448 \r\n国:2590 \r\n", 0, 9);
  EXPECT_EQ(fieldOf(got, L"unicode"), L"4E2D003A00350034003400380020000D000A");
  EXPECT_EQ(fieldOf(got, L"ansi"), L"D6D03A35343438200D0A");
  EXPECT_EQ(fieldOf(got, L"effect"), std::to_wstring(DROPEFFECT_COPY));
  EXPECT_EQ(show(textIn(text2())), show(u"中:5448 \r\n国:2590 \r\n"));
  EXPECT_EQ(model(text2()).selectionStart(), 0u);
  EXPECT_EQ(model(text2()).selectionEnd(), 9u);
}

// Out of Text1 into another program that takes it as a move: it leaves Text1.
TEST_F(DragDropTest, TextMovedFromText1IntoAnotherProgramLeavesIt) {
  const auto got = dragIntoPeer(text1(), L"中国人", 1, 2);
  EXPECT_EQ(fieldOf(got, L"unicode"), L"56FD");
  EXPECT_EQ(fieldOf(got, L"effect"), std::to_wstring(DROPEFFECT_MOVE));
  pumpUntil([&] { return textIn(text1()) == u"中人"; });
  EXPECT_EQ(show(textIn(text1())), show(u"中人"));
}

// From another program into Text1: the text goes where it is let go, as one step of undo,
// and the caret follows the pointer meanwhile.
TEST_F(DragDropTest, TextFromAnotherProgramIsDroppedIntoText1WhereItFalls) {
  setUp(text1(), L"中国", 2, 2);
  {
    Peer peer(L"source", L"汉字", pumping());
    // Step by step, as the peer's drag must hold the pointer before it moves on.
    movePointerTo(kPeer);
    pressButton(true);
    pumpUntil([&] { return peer.reported(L"dragging"); });
    movePointerTo({kPeer.x + 3 * GetSystemMetrics(SM_CXDRAG), kPeer.y});
    // Wine's drag loop may miss a move that comes while it waits on the peer: the pointer
    // stirs by a pixel over the same place now and then, as a hand would, until it is seen.
    const POINT over = screenPointOf(text1(), 1);
    movePointerTo(over);
    const ULONGLONG deadline = GetTickCount64() + 10000;
    for (int i = 1; model(text1()).caret() != 1 && GetTickCount64() < deadline; ++i) {
      pumpFor(20);
      if (i % 25 != 0) continue;
      movePointerTo({over.x, over.y + 1});
      movePointerTo(over);
    }
    EXPECT_EQ(model(text1()).caret(), 1u) << "the caret follows the pointer";
    LetGoWhen letGo([] { return true; }, [&] { return peer.reported(L"effect"); });
    EXPECT_EQ(fieldOf(peer.whenDone(pumping()), L"effect"),
              std::to_wstring(static_cast<int>(box::DropEffect::Move)));
  }
  EXPECT_EQ(show(textIn(text1())), show(u"中汉字国"));
  EXPECT_EQ(model(text1()).caret(), 3u);
  SetFocus(text1());
  PostMessageW(text1(), WM_KEYDOWN, 'Z', 1);
  holding({VK_CONTROL}, [&] { pump(); });
  EXPECT_EQ(show(textIn(text1())), show(u"中国")) << "the drop is one step of undo";
}

}  // namespace
}  // namespace velorin::win32
