/*
 * Checks the running window from outside: a second process reads names, roles, states and values
 * while this one pumps messages, and a hook in this process records the accessibility events the
 * controls raise. The reader's answers are looked up by control id and field, and numbers arrive
 * as decimal text. Both ways depend on the test thread handling messages, so a step that changes
 * the window is followed by pump or by a fresh read before its effect is checked.
 */
#include <windows.h>

#include <oleacc.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/reader_process.h"

// What a screen reader meets: the window read through AccessibleObjectFromWindow by another
// process, as NVDA or Narrator read it.
namespace velorin::win32 {
namespace {

class AccessibleTest : public Form1WindowTest {
 protected:
  using Answers = ReaderAnswers;

  // Starts the reader and keeps the window answering its questions until it has done.
  Answers readFromAnotherProcess() {
    // The reader's questions go to a window of this thread and wait for an answer, so pump has to
    // run while the reader does, or both would stand still.
    return runReader(L"accessible_reader.exe", window(), [this] { pump(); });
  }

  static std::wstring answer(const Answers& answers, int id, const wchar_t* field) {
    return answerOf(answers, id, field);
  }
};

TEST_F(AccessibleTest, EveryControlIsNamedAndDescribedForAnotherProcess) {
  const Answers answers = readFromAnotherProcess();
  struct Expected {
    int id;
    const wchar_t* name;
    long role;
    const wchar_t* description;
  };
  for (const Expected& c : {
           Expected{0, L"Velorin", ROLE_SYSTEM_CLIENT, nullptr},
           Expected{IDC_TEXT1, L"请输入要查询区位码的汉字", ROLE_SYSTEM_TEXT,
                    L"输入欲查询区位码的汉字, 可以连续输入多个"},
           Expected{IDC_TEXT2, L"查询结果", ROLE_SYSTEM_TEXT,
                    L"显示查询结果, 最后查询的结果显示在最上面"},
           Expected{IDC_COMMAND1, L"开始(S)", ROLE_SYSTEM_PUSHBUTTON, L"开始查询"},
           Expected{IDC_COMMAND3, L"清除结果(C)", ROLE_SYSTEM_PUSHBUTTON, L"清除查询结果"},
           Expected{IDC_COMMAND4, L"说明(A)...", ROLE_SYSTEM_PUSHBUTTON, nullptr},
           Expected{IDC_COMMAND2, L"退出(X)", ROLE_SYSTEM_PUSHBUTTON, L"退出查询"},
           Expected{IDC_FRAME1, L"请输入要查询区位码的汉字", ROLE_SYSTEM_GROUPING, nullptr},
           Expected{IDC_FRAME2, L"查询结果", ROLE_SYSTEM_GROUPING, nullptr},
       }) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(answer(answers, c.id, L"name"), c.name);
    EXPECT_EQ(answer(answers, c.id, L"role"), std::to_wstring(c.role));
    // Null means the description is not checked, not that it must be missing.
    if (c.description != nullptr) {
      EXPECT_EQ(answer(answers, c.id, L"description"), c.description);
    }
    EXPECT_EQ(answer(answers, c.id, L"window"), L"same");
  }
}

TEST_F(AccessibleTest, TheBoxesReadAsTextWithTheResultsReadOnlyBeforeAndAfterAQuery) {
  const auto state = [](const Answers& answers, int id) {
    // stol throws on an answer without a number, rather than giving a 0 that would pass the
    // EXPECT_FALSE checks.
    return std::stol(answer(answers, id, L"state"));
  };
  const Answers before = readFromAnotherProcess();
  EXPECT_EQ(answer(before, IDC_TEXT2, L"value"), L"");
  EXPECT_TRUE(state(before, IDC_TEXT2) & STATE_SYSTEM_READONLY);
  EXPECT_FALSE(state(before, IDC_TEXT1) & STATE_SYSTEM_READONLY);
  EXPECT_TRUE(state(before, IDC_TEXT1) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(state(before, IDC_TEXT2) & STATE_SYSTEM_FOCUSED);

  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  typeInto(IDC_TEXT1, L"啊");
  press(VK_RETURN);
  press(VK_TAB);
  const Answers after = readFromAnotherProcess();
  EXPECT_EQ(answer(after, 0, L"name"), L"Velorin - 2次, 3个汉字");
  EXPECT_EQ(answer(after, IDC_TEXT1, L"value"), L"啊");
  EXPECT_EQ(answer(after, IDC_TEXT2, L"value"), L"啊:1601 \r\n中:5448 国:2590 \r\n");
  EXPECT_EQ(answer(after, IDC_TEXT2, L"name"), L"查询结果");
  EXPECT_TRUE(state(after, IDC_TEXT2) & STATE_SYSTEM_FOCUSED);
  EXPECT_TRUE(state(after, IDC_TEXT2) & STATE_SYSTEM_READONLY);
  EXPECT_FALSE(state(after, IDC_TEXT1) & STATE_SYSTEM_FOCUSED);
  // Tabbing in selected the newest line with its line break; the caret stands after it, at
  // the start of the row below, where a screen reader's review cursor goes.
  EXPECT_EQ(answer(after, IDC_TEXT2, L"selection"), L"0,9");
  // Offset 9 is the first character of the older line. This position and the reader's caret are
  // both in the box's client coordinates, so they compare directly.
  const auto below = static_cast<DWORD>(SendMessageW(item(IDC_TEXT2), EM_POSFROMCHAR, 9, 0));
  EXPECT_EQ(answer(after, IDC_TEXT2, L"caret"),
            std::to_wstring(LOWORD(below)) + L"," + std::to_wstring(HIWORD(below)));
}

// What a screen reader is told as it happens, so that it reads the new line on tabbing in.
class WinEvents {
 public:
  struct Event {
    DWORD event;
    HWND window;
    LONG object;
  };

  // Out of context, the events arrive through the message loop of the thread that set the hook, so
  // saw finds them only after a pump. None can come in before active_ is set, since no messages
  // are handled in between.
  WinEvents()
      : hook_(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &WinEvents::record,
                              GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
    active_ = this;
  }
  ~WinEvents() {
    UnhookWinEvent(hook_);
    active_ = nullptr;
  }
  WinEvents(const WinEvents&) = delete;
  WinEvents& operator=(const WinEvents&) = delete;

  bool saw(DWORD event, HWND window) const {
    for (const Event& each : events_) {
      // OBJID_CLIENT leaves out events for other parts of the same window, such as its caret or
      // scroll bars.
      if (each.event == event && each.window == window && each.object == OBJID_CLIENT) {
        return true;
      }
    }
    return false;
  }
  void clear() { events_.clear(); }

 private:
  static void CALLBACK record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD,
                              DWORD) {
    if (active_ != nullptr) active_->events_.push_back({event, window, object});
  }

  // The hook's callback is handed no pointer of ours, so it finds its object here; only one
  // WinEvents may live at a time.
  static inline WinEvents* active_ = nullptr;
  HWINEVENTHOOK hook_;
  std::vector<Event> events_;
};

TEST_F(AccessibleTest, TheResultsBoxTellsOfNewTextOfTheFocusAndOfTheSelection) {
  WinEvents events;
  typeInto(IDC_TEXT1, L"中国");
  press(VK_RETURN);
  pump();
  EXPECT_TRUE(events.saw(EVENT_OBJECT_VALUECHANGE, item(IDC_TEXT2))) << "the new line";
  // Earlier events are dropped, so that the focus and selection events found next come from the
  // Tab.
  events.clear();
  press(VK_TAB);
  pump();
  EXPECT_TRUE(events.saw(EVENT_OBJECT_FOCUS, item(IDC_TEXT2)));
  EXPECT_TRUE(events.saw(EVENT_OBJECT_TEXTSELECTIONCHANGED, item(IDC_TEXT2)))
      << "the focus handler selected the newest line";
  events.clear();
  press(VK_END);
  pump();
  EXPECT_TRUE(events.saw(EVENT_OBJECT_TEXTSELECTIONCHANGED, item(IDC_TEXT2))) << "the caret moved";
}

// A program may make Text1 read-only and editable again: a screen reader reads the state as
// it is now, and is told when it changes.
TEST_F(AccessibleTest, Text1ReadsAsReadOnlyWhileAProgramHasMadeItSo) {
  // Each call starts the reader anew, so the state is the one after the latest change, not a
  // remembered one.
  const auto readOnly = [this] {
    return (std::stol(answer(readFromAnotherProcess(), IDC_TEXT1, L"state")) &
            STATE_SYSTEM_READONLY) != 0;
  };
  WinEvents events;
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made ? "made read-only" : "made editable again");
    events.clear();
    SendMessageW(item(IDC_TEXT1), EM_SETREADONLY, made ? TRUE : FALSE, 0);
    pump();
    EXPECT_TRUE(events.saw(EVENT_OBJECT_STATECHANGE, item(IDC_TEXT1)));
    EXPECT_EQ(readOnly(), made);
  }
}

}  // namespace
}  // namespace velorin::win32
