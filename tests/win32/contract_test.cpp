// The contract's rows played against the real Win32 window under Wine: keys as WM_KEYDOWN and
// WM_CHAR through the program's own message loop and the dialog manager, the mouse as mouse
// messages at the places the text names, the menu by its entry's access key, the program's
// selection through the window's own call, and an input method through Windows' own.
#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "contract.h"
#include "tests/support/show_text.h"
#include "tests/win32/form1_fixture.h"
#include "tests/win32/program_message.h"
#include "tests/win32/reader_process.h"
#include "tests/win32/real_pointer.h"
#include "window/box/commands.h"
#include "window/win32/edit_messages.h"
#include "window/win32/input_box.h"
#include "window/win32/results_box.h"
#include "window/win32/wide.h"

namespace velorin::win32 {
namespace {

using contract::At;
using contract::Case;
using contract::Which;
using velorin::testing::show;

WPARAM virtualKey(box::Key key) {
  switch (key) {
    case box::Key::Left:
      return VK_LEFT;
    case box::Key::Right:
      return VK_RIGHT;
    case box::Key::Up:
      return VK_UP;
    case box::Key::Down:
      return VK_DOWN;
    case box::Key::Home:
      return VK_HOME;
    case box::Key::End:
      return VK_END;
    case box::Key::PageUp:
      return VK_PRIOR;
    case box::Key::PageDown:
      return VK_NEXT;
    case box::Key::Backspace:
      return VK_BACK;
    case box::Key::Delete:
      return VK_DELETE;
    case box::Key::Insert:
      return VK_INSERT;
    case box::Key::A:
      return 'A';
    case box::Key::C:
      return 'C';
    case box::Key::D:
      return 'D';
    case box::Key::K:
      return 'K';
    case box::Key::U:
      return 'U';
    case box::Key::V:
      return 'V';
    case box::Key::X:
      return 'X';
    case box::Key::Y:
      return 'Y';
    case box::Key::Z:
      return 'Z';
  }
  return 0;
}

// The letter after "&" in the entry's label, as a user presses it in the open menu.
wchar_t accessKey(box::Command command) {
  return static_cast<wchar_t>(towlower(box::accessKeyOf(command)));
}

// Reads, once the menu is open, whether the entry of this label is greyed, and closes the
// menu unused.
class MenuLook {
 public:
  explicit MenuLook(std::wstring label) : timer_(SetTimer(nullptr, 0, 50, &MenuLook::tick)) {
    label_ = std::move(label);
    greyed_.reset();
  }
  ~MenuLook() { KillTimer(nullptr, timer_); }
  MenuLook(const MenuLook&) = delete;
  MenuLook& operator=(const MenuLook&) = delete;
  static std::optional<bool> greyed() { return greyed_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu) || label_.empty()) return;
    auto* entries = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(entries); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(entries, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      if (label_ == text) {
        greyed_ = (GetMenuState(entries, static_cast<UINT>(i), MF_BYPOSITION) &
                   (MF_GRAYED | MF_DISABLED)) != 0;
      }
    }
    label_.clear();
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
  }

  static inline std::wstring label_;
  static inline std::optional<bool> greyed_;
  UINT_PTR timer_;
};

std::vector<const Case*> windowsRows() {
  std::vector<const Case*> rows;
  for (const Case& c : contract::cases()) {
    if (!c.only || *c.only == box::Platform::Windows) rows.push_back(&c);
  }
  return rows;
}

// The rows a program of its own can play whole: its messages, and characters sent as typed,
// each sent and answered before the next.
bool sentByAProgram(const contract::Step& step) {
  return std::holds_alternative<contract::Send>(step) ||
         std::holds_alternative<contract::SelectByMessage>(step) ||
         std::holds_alternative<contract::Type>(step);
}

std::vector<const Case*> rowsAcrossProcesses() {
  std::vector<const Case*> rows;
  for (const Case* c : windowsRows()) {
    const bool sent = std::ranges::any_of(c->steps, [](const contract::Step& step) {
      return std::holds_alternative<contract::Send>(step);
    });
    if (sent && std::ranges::all_of(c->steps, sentByAProgram) && c->staysInProcess == nullptr) {
      rows.push_back(c);
    }
  }
  return rows;
}

// The units the client wrote in hex, each with a space after it.
std::wstring unitsOf(const std::wstring& hex) {
  std::wstring units;
  for (std::size_t at = 0; at + 4 < hex.size() + 1; at += 5) {
    units += static_cast<wchar_t>(std::stoul(hex.substr(at, 4), nullptr, 16));
  }
  return units;
}

// What came back of a message: its answer, and what it wrote where its parameters point.
struct Answered {
  LRESULT answer;
  std::wstring copied;
  bool markKept;
  std::pair<std::size_t, std::size_t> ends;
};

Answered answeredBy(const ProgramMessage& message, LRESULT answer) {
  return {answer, message.copied(answer), message.markKept(), message.ends()};
}

// What the row asks of them.
void expectAnswered(const contract::Send& step, const Answered& got) {
  if (step.answer) {
    EXPECT_EQ(static_cast<long>(got.answer), *step.answer)
        << "message " << static_cast<int>(step.message);
  }
  if (step.answerText) {
    EXPECT_EQ(show(fromWide(got.copied)), show(*step.answerText));
    EXPECT_TRUE(got.markKept) << "copied past its room";
  }
  if (step.answerEnds) {
    EXPECT_EQ(got.ends, *step.answerEnds);
  }
}

class ContractTest : public Form1WindowTest, public ::testing::WithParamInterface<const Case*> {
 protected:
  const Case& row() const { return *GetParam(); }
  int boxId() const { return row().box == Which::Text1 ? IDC_TEXT1 : IDC_TEXT2; }
  HWND box() const { return item(boxId()); }
  const box::Editor& model() const {
    if (row().box == Which::Text1) return InputBox::of(box())->model();
    return ResultsBox::of(box())->model();
  }
  const box::ResultsBox& results() const { return ResultsBox::of(item(IDC_TEXT2))->model(); }

  // Text2 as wide as `columns` ideographs and a half and `rows` rows high, as the row asks.
  void sizeResults(std::size_t columns, std::size_t rows) {
    HWND window = item(IDC_TEXT2);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE wide{};
    GetTextExtentPoint32W(dc, L"中", 1, &wide);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    if (columns > 0) {
      const auto text = static_cast<int>((static_cast<double>(columns) + 0.5) * wide.cx);
      width += text + 2 * box::kTextMargin - client.right;
    }
    if (rows > 0) {
      height +=
          static_cast<int>(rows) * results().rowHeight() + 2 * box::kTextMargin - client.bottom;
    }
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
  }

  // The client point the row names, from the model's geometry and the box's own offset.
  POINT pointAt(At at) const {
    if (row().box == Which::Text1) {
      const box::InputBox& input = InputBox::of(box())->model();
      const auto place = static_cast<DWORD>(SendMessageW(box(), EM_POSFROMCHAR, at.offset, 0));
      EXPECT_NE(place, static_cast<DWORD>(-1)) << "offset " << at.offset << " is out of sight";
      const int x = static_cast<short>(LOWORD(place));
      const int y = static_cast<short>(HIWORD(place)) + 4;
      switch (at.part) {
        case At::Part::Before:
          return {x + 1, y};
        case At::Part::On:
          return {x + static_cast<int>(input.advanceAt(at.offset) / 2), y};
        case At::Part::RightOfRow:
          return {box::kTextMargin + static_cast<int>(input.viewportWidth()) - 1, y};
      }
    }
    const auto found = results().characterBox(at.offset);
    EXPECT_TRUE(found) << "offset " << at.offset << " is out of sight";
    const box::ResultsBox::Box b = found.value_or(box::ResultsBox::Box{});
    const int y = box::kTextMargin + static_cast<int>(b.y + b.height / 2);
    switch (at.part) {
      case At::Part::Before:
        return {box::kTextMargin + static_cast<int>(b.x) + 1, y};
      case At::Part::On:
        return {box::kTextMargin + static_cast<int>(b.x + b.width / 2), y};
      case At::Part::RightOfRow:
        return {box::kTextMargin + static_cast<int>(results().viewportWidth()) - 1, y};
    }
    return {};
  }

  void mouse(HWND target, UINT message, POINT at, WPARAM flags) {
    PostMessageW(target, message, flags, MAKELPARAM(at.x, at.y));
    pump();
  }

  // A click of its own, never the second of a double click with the one before.
  void afterTheDoubleClickTime() {
    if (clicked_) pumpFor(GetDoubleClickTime() + 50);
    clicked_ = true;
  }

  void choose(box::Command command) {
    {
      MenuChoice choice(accessKey(command));
      PostMessageW(box(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box()), -1);
      pump();
      EXPECT_TRUE(MenuChoice::shown()) << "no menu came";
    }
    // A greyed entry picks nothing by its key: the menu is still open.
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu != nullptr && IsWindowVisible(menu)) {
      ADD_FAILURE() << "menu entry " << static_cast<int>(command) << " is greyed out";
      PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
      pump();
    }
  }

  void expectGreyed(box::Command command) {
    const std::wstring label = toWide(box::labelOf(command));
    {
      MenuLook look(label);
      PostMessageW(box(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box()), -1);
      pump();
      ASSERT_TRUE(MenuLook::greyed().has_value())
          << "no menu came, or no entry " << show(box::labelOf(command));
      EXPECT_TRUE(*MenuLook::greyed())
          << "menu entry " << show(box::labelOf(command)) << " is enabled";
    }
  }

  // Returns false where this Wine cannot play the step.
  bool play(const contract::Step& step) {
    using namespace contract;
    if (const auto* p = std::get_if<Press>(&step)) {
      std::vector<int> held;
      if (p->modifiers.shift) held.push_back(VK_SHIFT);
      if (p->modifiers.control) held.push_back(VK_CONTROL);
      if (p->modifiers.alt) held.push_back(VK_MENU);
      holding(held, [&] { press(virtualKey(p->key)); });
    } else if (const auto* t = std::get_if<Type>(&step)) {
      for (const char16_t unit : t->text) PostMessageW(GetFocus(), WM_CHAR, unit, 1);
      pump();
    } else if (const auto* c = std::get_if<Click>(&step)) {
      afterTheDoubleClickTime();
      const POINT at = pointAt(c->at);
      const WPARAM shift = c->shift ? MK_SHIFT : 0;
      // As Windows sends them: the second press of a double click is a message of its own.
      for (int i = 0; i < c->count; ++i) {
        mouse(box(), i == 1 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, at, MK_LBUTTON | shift);
        mouse(box(), WM_LBUTTONUP, at, shift);
      }
    } else if (const auto* d = std::get_if<Drag>(&step)) {
      afterTheDoubleClickTime();
      const POINT from = pointAt(d->from);
      for (int i = 0; i < d->clicks; ++i) {
        if (i > 0) mouse(box(), WM_LBUTTONUP, from, 0);
        mouse(box(), i == 1 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, from, MK_LBUTTON);
      }
      mouse(box(), WM_MOUSEMOVE, pointAt(d->to), MK_LBUTTON);
      mouse(box(), WM_LBUTTONUP, pointAt(d->to), 0);
    } else if (const auto* df = std::get_if<DragFromText2>(&step)) {
      dragFromText2(*df);
    } else if (const auto* m = std::get_if<Menu>(&step)) {
      choose(m->command);
    } else if (const auto* g = std::get_if<MenuGreyed>(&step)) {
      expectGreyed(g->command);
    } else if (const auto* r = std::get_if<Resize>(&step)) {
      sizeResults(r->columns, r->rows);
    } else if (const auto* s = std::get_if<Scroll>(&step)) {
      SendMessageW(box(), EM_LINESCROLL, 0, s->rows);
    } else if (const auto* ps = std::get_if<ProgramSelects>(&step)) {
      form_->setSelection(row().box == Which::Text1 ? TextBox::Text1 : TextBox::Text2, ps->start,
                          ps->length);
      pump();
    } else if (const auto* sm = std::get_if<SelectByMessage>(&step)) {
      SendMessageW(box(), EM_SETSEL, static_cast<WPARAM>(sm->start), sm->end);
    } else if (const auto* sd = std::get_if<Send>(&step)) {
      send(*sd);
    } else if (const auto* co = std::get_if<Compose>(&step)) {
      HWND input = item(IDC_TEXT1);
      if (!compose(input, toWide(co->preedit))) return false;
      if (InputBox::of(input)->model().preedit().empty()) return false;
    } else if (std::holds_alternative<ClickOtherBox>(step)) {
      HWND other = item(row().box == Which::Text1 ? IDC_TEXT2 : IDC_TEXT1);
      mouse(other, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
      mouse(other, WM_LBUTTONUP, {5, 5}, 0);
      pumpFor(200);  // whatever an input method sends late
    } else if (std::holds_alternative<Tab>(step)) {
      press(VK_TAB);
    } else if (std::holds_alternative<Enter>(step)) {
      press(VK_RETURN);
    }
    return true;
  }

  // Text2's selection carried into the row's box by the user's own mouse, through OLE.
  void dragFromText2(const contract::DragFromText2& step) {
    HWND results = item(IDC_TEXT2);
    // The focus first, whose handler selects on its own.
    SetFocus(results);
    SetWindowTextW(results, toWide(step.log).c_str());
    SendMessageW(results, EM_SETSEL, step.start, static_cast<LPARAM>(step.start + step.length));
    pump();
    POINT to = pointAt(step.to);
    ClientToScreen(box(), &to);
    dragByUser(screenPointOf(results, step.start, 4), to);
    // The drag runs its own loop within the pump, over the input already waiting.
    pumpFor(200);
  }

  // A program's message, sent from the window's own process.
  void send(const contract::Send& step) {
    const ProgramMessage message(step, box());
    ASSERT_NE(message.message(), 0u) << "message " << static_cast<int>(step.message);
    const LRESULT answer = message.sendTo(box());
    pump();
    expectAnswered(step, answeredBy(message, answer));
  }

  // What the box tells the window, as the window's own procedure receives it.
  static LRESULT CALLBACK listening(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && listener_ != nullptr &&
        reinterpret_cast<HWND>(lParam) == listener_->box()) {
      listener_->heard_.push_back(HIWORD(wParam));
    }
    return CallWindowProcW(listener_->original_, window, message, wParam, lParam);
  }
  void listen() {
    listener_ = this;
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContractTest::listening)));
  }
  void stopListening() {
    SetWindowLongPtrW(window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    listener_ = nullptr;
  }
  std::vector<contract::Notice> notices() const {
    std::vector<contract::Notice> told;
    for (std::size_t i = 0; i < heard_.size(); ++i) {
      switch (heard_[i]) {
        case EN_CHANGE:
          EXPECT_TRUE(i > 0 && heard_[i - 1] == EN_UPDATE) << "EN_CHANGE without EN_UPDATE";
          told.push_back(contract::Notice::Change);
          break;
        case EN_MAXTEXT:
          told.push_back(contract::Notice::LimitReached);
          break;
        case EN_VSCROLL:
          told.push_back(contract::Notice::Scrolled);
          break;
        default:
          break;
      }
    }
    return told;
  }

  // The row's start: its clipboard, Text2's size, the focus, the text as the program sets
  // it; from then on the parent's notifications are heard.
  void begin() {
    const Case& c = row();
    emptyClipboard();
    if (c.clipboard) putOnClipboard(*c.clipboard);
    if (c.box == Which::Text2) sizeResults(c.columns, c.rows);
    // The focus first, whose handler sets a selection of its own; then the text, as the
    // program sets it.
    focus(boxId());
    SetWindowTextW(box(), toWide(c.text).c_str());
    // A program's WM_SETTEXT puts Text1's caret at the start; the rows begin where the
    // model's setText leaves it, at the end.
    if (c.box == Which::Text1) {
      SendMessageW(box(), EM_SETSEL, c.text.size(), static_cast<LPARAM>(c.text.size()));
    }
    pump();
    listen();
  }

  void expectOutcome() {
    const contract::Expect& e = row().expect;
    EXPECT_EQ(show(model().text(0, model().size())), show(e.text));
    EXPECT_EQ(model().anchor(), e.anchor);
    EXPECT_EQ(model().caret(), e.caret);
    if (e.clipboard) {
      EXPECT_EQ(show(fromWide(clipboardWhenItHolds(toWide(*e.clipboard)))), show(*e.clipboard));
    }
    if (e.caretRow) {
      EXPECT_EQ(results().caretRow(), *e.caretRow);
    }
    if (e.firstVisibleRow) {
      EXPECT_EQ(results().firstVisibleRow(), *e.firstVisibleRow);
    }
    if (e.readOnly) {
      EXPECT_EQ(model().readOnly(), *e.readOnly);
      EXPECT_EQ((GetWindowLongPtrW(box(), GWL_STYLE) & ES_READONLY) != 0, *e.readOnly);
    }
    if (e.notices) {
      EXPECT_EQ(notices(), *e.notices);
    }
  }

  bool clicked_ = false;
  std::vector<WORD> heard_;
  WNDPROC original_ = nullptr;
  static inline ContractTest* listener_ = nullptr;
};

TEST_P(ContractTest, KeepsTheContract) {
  begin();
  for (const contract::Step& step : row().steps) {
    if (!play(step)) {
      stopListening();
      GTEST_SKIP() << "this Wine's input method does not compose on request";
    }
  }
  stopListening();
  expectOutcome();
}

// The same rows' messages sent by a program of its own, as other programs send them: the
// client plays the steps and writes each answer, which the row's expectations then judge.
class ContractAcrossProcessesTest : public ContractTest {};

TEST_P(ContractAcrossProcessesTest, KeepsTheContract) {
  begin();
  const ReaderAnswers answers = runReader(
      L"message_client.exe", box(), [this] { pump(); },
      std::wstring(row().name, row().name + std::strlen(row().name)));
  stopListening();
  pump();
  EXPECT_EQ(answerOf(answers, 0, L"error"), L"(none)");
  for (std::size_t i = 0; i < row().steps.size(); ++i) {
    const auto* step = std::get_if<contract::Send>(&row().steps[i]);
    if (step == nullptr) continue;
    const int at = static_cast<int>(i);
    SCOPED_TRACE("step " + std::to_string(i));
    const std::wstring answer = answerOf(answers, at, L"answer");
    ASSERT_NE(answer, L"(none)") << "the client did not send it";
    const std::wstring ends = answerOf(answers, at, L"ends");
    const std::size_t space = ends.find(L' ');
    ASSERT_NE(space, std::wstring::npos) << "ends: " << ends;
    expectAnswered(*step,
                   {std::stoll(answer),
                    unitsOf(answerOf(answers, at, L"copied")),
                    answerOf(answers, at, L"mark") == L"kept",
                    {std::stoul(ends.substr(0, space)), std::stoul(ends.substr(space + 1))}});
  }
  expectOutcome();
}

std::string nameOf(const ::testing::TestParamInfo<const Case*>& row) {
  return row.param->name;
}

INSTANTIATE_TEST_SUITE_P(Rows, ContractTest, ::testing::ValuesIn(windowsRows()), nameOf);
INSTANTIATE_TEST_SUITE_P(Rows, ContractAcrossProcessesTest,
                         ::testing::ValuesIn(rowsAcrossProcesses()), nameOf);

}  // namespace
}  // namespace velorin::win32
