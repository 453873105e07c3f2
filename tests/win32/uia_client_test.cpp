#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/reader_process.h"
#include "tests/win32/wine_version.h"

// The window as a screen reader's UI Automation client meets it from a process of its own: the
// properties it reads, and the focus and text events it is told of, each with its sender.
// Wine carries no Value or Text pattern, property change or notification to another process;
// those stay tested in process.
namespace velorin::win32 {
namespace {

struct Line {
  std::wstring kind;
  int id = 0;
  std::wstring field;
  std::wstring value;
};

// The client's lines so far, whole lines only: it may be writing the next.
std::vector<Line> linesOf(const std::wstring& path) {
  const std::wstring all = utf16FileText(path);
  std::vector<Line> lines;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = all.find(L'\n', at);
    if (end == std::wstring::npos) break;  // a line still being written
    std::vector<std::wstring> parts;
    for (std::size_t from = at; from <= end;) {
      const std::size_t tab = std::min(all.find(L'\t', from), end);
      parts.push_back(all.substr(from, tab - from));
      from = tab + 1;
    }
    at = end + 1;
    Line line{parts[0], 0, L"", L""};
    if (parts.size() > 1) line.id = std::wcstol(parts[1].c_str(), nullptr, 10);
    if (parts.size() > 2) line.field = parts[2];
    if (parts.size() > 3) line.value = parts[3];
    lines.push_back(std::move(line));
  }
  return lines;
}

class UiaClientTest : public Form1WindowTest {
 protected:
  void SetUp() override {
    if (wineMajorVersion() != 0 && wineMajorVersion() < 9) {
      GTEST_SKIP() << "Wine " << wineMajorVersion() << " has no UI Automation client";
    }
    wchar_t directory[MAX_PATH] = {};
    wchar_t output[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    GetTempFileNameW(directory, L"uia", 0, output);
    output_ = output;
    const std::wstring stopName =
        L"Local\\velorin-uia-client-" + std::to_wstring(GetCurrentProcessId());
    stop_ = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
    std::wstring command = L"\"" + besideThisProgram(L"uia_client.exe") + L"\" " +
                           std::to_wstring(GetCurrentProcessId()) + L" \"" + output_ + L"\" " +
                           stopName;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << GetLastError();
    CloseHandle(process.hThread);
    client_ = process.hProcess;
    // Listening before the window exists, so that its first focus is heard too. The first
    // start of UI Automation in a fresh prefix, on a loaded machine of two cores, is slow.
    ASSERT_TRUE(waitFor([this] { return has(L"ready"); }, kStartUp)) << "the client did not start";
    Form1WindowTest::SetUp();
    ASSERT_TRUE(waitFor([this] { return has(L"registered"); }, kStartUp))
        << "the client did not find the window";
  }

  void TearDown() override {
    if (client_ != nullptr) {
      SetEvent(stop_);
      const ULONGLONG deadline = GetTickCount64() + 30000;
      while (MsgWaitForMultipleObjects(1, &client_, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0 &&
             GetTickCount64() < deadline) {
        if (form_) pump();
      }
      DWORD exitCode = 1;
      GetExitCodeProcess(client_, &exitCode);
      EXPECT_EQ(exitCode, 0u) << "the client failed or did not finish";
      // Not left on the desktop for the tests after this one.
      if (exitCode == STILL_ACTIVE) TerminateProcess(client_, 1);
      CloseHandle(client_);
    }
    if (stop_ != nullptr) CloseHandle(stop_);
    if (!output_.empty()) DeleteFileW(output_.c_str());
    if (form_) Form1WindowTest::TearDown();
  }

  std::vector<Line> lines() const { return linesOf(output_); }

  bool has(const wchar_t* kind) const {
    for (const Line& line : lines()) {
      if (line.kind == kind) return true;
    }
    return false;
  }

  static constexpr ULONGLONG kStartUp = 60000;
  static constexpr ULONGLONG kStep = 20000;

  // Keeps the window answering the client until `done`, or `milliseconds`.
  bool waitFor(const std::function<bool()>& done, ULONGLONG milliseconds = kStep) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
      if (GetTickCount64() > deadline) return false;
      if (WaitForSingleObject(client_, 0) == WAIT_OBJECT_0) return done();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      if (form_) pump();
    }
    return true;
  }

  std::wstring prop(int id, const wchar_t* field) const {
    for (const Line& line : lines()) {
      if (line.kind == L"prop" && line.id == id && line.field == field) return line.value;
    }
    return L"(none)";
  }

  std::wstring errors() const {
    std::wstring text;
    for (const Line& line : lines()) {
      if (line.kind == L"error") text += line.field + L" " + line.value + L"; ";
    }
    return text;
  }

  static std::wstring boundsOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
           std::to_wstring(rect.right - rect.left) + L"," + std::to_wstring(rect.bottom - rect.top);
  }

  HANDLE client_ = nullptr;
  HANDLE stop_ = nullptr;
  std::wstring output_;
};

TEST_F(UiaClientTest, ReadsEveryPropertyOfTheBoxesAndTheCaptionsOfTheOtherControls) {
  EXPECT_EQ(errors(), L"");
  struct Expected {
    int id;
    const wchar_t* field;
    std::wstring value;
  };
  for (const Expected& c : {
           Expected{IDC_TEXT1, L"name", L"请输入要查询区位码的汉字"},
           {IDC_TEXT1, L"controltype", L"50004"},
           {IDC_TEXT1, L"automationid", L"Text1"},
           {IDC_TEXT1, L"help", L"输入欲查询区位码的汉字, 可以连续输入多个"},
           {IDC_TEXT1, L"focused", L"true"},
           {IDC_TEXT1, L"focusable", L"true"},
           {IDC_TEXT1, L"enabled", L"true"},
           {IDC_TEXT1, L"classname", className(item(IDC_TEXT1))},
           {IDC_TEXT1, L"bounds", boundsOf(item(IDC_TEXT1))},
           {IDC_TEXT2, L"name", L"查询结果"},
           {IDC_TEXT2, L"controltype", L"50004"},
           {IDC_TEXT2, L"automationid", L"Text2"},
           {IDC_TEXT2, L"help", L"显示查询结果, 最后查询的结果显示在最上面"},
           {IDC_TEXT2, L"focused", L"false"},
           {IDC_TEXT2, L"focusable", L"true"},
           {IDC_TEXT2, L"enabled", L"true"},
           {IDC_TEXT2, L"classname", className(item(IDC_TEXT2))},
           {IDC_TEXT2, L"bounds", boundsOf(item(IDC_TEXT2))},
           // The rest through the platform's proxy over what they answer to MSAA.
           {IDC_COMMAND1, L"name", L"开始(S)"},
           {IDC_COMMAND3, L"name", L"清除结果(C)"},
           {IDC_COMMAND4, L"name", L"说明(A)..."},
           {IDC_COMMAND2, L"name", L"退出(X)"},
           {IDC_FRAME1, L"name", L"请输入要查询区位码的汉字"},
           {IDC_FRAME2, L"name", L"查询结果"},
       }) {
    EXPECT_EQ(prop(c.id, c.field), c.value) << c.id << " " << c.field;
  }
}

// One thing the user does and the events it must bring, each from its sender.
struct Event {
  const wchar_t* kind;
  int id;
};

struct Step {
  const char* what;
  std::function<void()> action;
  std::vector<Event> expected;
};

TEST_F(UiaClientTest, FocusAndTextEventsArriveFromTheirSenderAsTheUserGoes) {
  const auto tab = [this] { press(VK_TAB); };
  const auto shiftTab = [this] { holding({VK_SHIFT}, [this] { press(VK_TAB); }); };
  const auto type = [this](const wchar_t* text) {
    return [this, text] {
      for (const wchar_t* unit = text; *unit != 0; ++unit) {
        PostMessageW(GetFocus(), WM_CHAR, *unit, 1);
      }
      pump();
    };
  };
  const std::vector<Step> steps = {
      {"the start-up focus", [] {}, {{L"focus", IDC_TEXT1}}},
      {"Tab", tab, {{L"focus", IDC_TEXT2}}},
      {"Tab", tab, {{L"focus", IDC_COMMAND1}}},
      {"Tab", tab, {{L"focus", IDC_COMMAND3}}},
      {"Tab", tab, {{L"focus", IDC_COMMAND4}}},
      {"Tab", tab, {{L"focus", IDC_COMMAND2}}},
      {"Tab", tab, {{L"focus", IDC_TEXT1}}},
      {"Shift+Tab", shiftTab, {{L"focus", IDC_COMMAND2}}},
      {"Tab", tab, {{L"focus", IDC_TEXT1}}},
      {"typing 中国", type(L"中国"), {{L"textchanged", IDC_TEXT1}, {L"textselection", IDC_TEXT1}}},
      {"BackSpace", [this] { press(VK_BACK); }, {{L"textchanged", IDC_TEXT1}}},
      {"typing 国", type(L"国"), {{L"textchanged", IDC_TEXT1}}},
      {"Enter",
       [this] { press(VK_RETURN); },
       {{L"textchanged", IDC_TEXT2}, {L"textselection", IDC_TEXT2}, {L"textselection", IDC_TEXT1}}},
      {"Tab into the results", tab, {{L"focus", IDC_TEXT2}, {L"textselection", IDC_TEXT2}}},
      {"Shift+Tab", shiftTab, {{L"focus", IDC_TEXT1}}},
      {"Clear", [this] { pressAlt(L'c'); }, {{L"textchanged", IDC_TEXT2}}},
  };
  const auto arrived = [](const std::vector<Line>& since, const Event& event) {
    for (const Line& line : since) {
      if (line.kind == event.kind && line.id == event.id) return true;
    }
    return false;
  };
  // The start-up focus came while the client was still reading the window: heard since it
  // was ready.
  std::size_t before = 0;
  while (before < lines().size() && lines()[before].kind != L"ready") ++before;
  ++before;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (&step != &steps.front()) before = lines().size();
    step.action();
    std::vector<Line> since;
    const bool all = waitFor([&] {
      const std::vector<Line> now = lines();
      since.assign(now.begin() + static_cast<std::ptrdiff_t>(std::min(before, now.size())),
                   now.end());
      for (const Event& event : step.expected) {
        if (!arrived(since, event)) return false;
      }
      return true;
    });
    std::wstring heard;
    for (const Line& line : since) heard += line.kind + L" " + std::to_wstring(line.id) + L"; ";
    EXPECT_TRUE(all) << "heard: " << heard;
    for (const Event& event : step.expected) {
      EXPECT_TRUE(arrived(since, event)) << "no " << event.kind << " from " << event.id;
    }
    // Repetitions of the step before may still come first; the newest focus is this step's.
    for (auto line = since.rbegin(); line != since.rend(); ++line) {
      if (line->kind != L"focus") continue;
      for (const Event& event : step.expected) {
        if (std::wstring(event.kind) == L"focus") {
          EXPECT_EQ(line->id, event.id);
        }
      }
      break;
    }
  }
}

}  // namespace
}  // namespace velorin::win32
