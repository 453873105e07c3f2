// The window's contract played on the real Win32 window under Wine: keys as WM_KEYDOWN,
// WM_CHAR and WM_SYSCHAR through the program's own message loop and the dialog manager, the
// mouse as button messages on the buttons, an input method's result through Windows' own
// calls, every message box answered with its OK button, and the activation taken by another
// window of the desktop and given back.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "window/win32/wide.h"
#include "window_contract.h"

namespace velorin::win32 {
namespace {

namespace contract = window_contract;
using contract::Control;
using contract::kControls;

int idOf(Control control) {
  switch (control) {
    case Control::Text1:
      return IDC_TEXT1;
    case Control::Text2:
      return IDC_TEXT2;
    case Control::Command1:
      return IDC_COMMAND1;
    case Control::Command2:
      return IDC_COMMAND2;
    case Control::Command3:
      return IDC_COMMAND3;
    case Control::Command4:
      return IDC_COMMAND4;
  }
  return 0;
}

// Turns an id back into the contract's name by trying idOf() on each control, so that a focus
// mismatch reads as names. An id of no control stays a number: with the focus nowhere,
// GetDlgCtrlID gives 0 and the text is "control 0".
std::string nameOfId(int id) {
  for (const Control c : kControls) {
    if (idOf(c) == id) return std::string(contract::nameOf(c));
  }
  return "control " + std::to_string(id);
}

class WindowContractTest : public Form1WindowTest,
                           public ::testing::WithParamInterface<const contract::Case*> {
 protected:
  void pressKey(contract::Key key) {
    switch (key) {
      case contract::Key::Tab:
        press(VK_TAB);
        break;
      case contract::Key::ShiftTab:
        holding({VK_SHIFT}, [&] { press(VK_TAB); });
        break;
      case contract::Key::Enter:
        press(VK_RETURN);
        break;
      case contract::Key::KeypadEnter: {
        // The keypad's Enter is Enter with the extended-key bit.
        constexpr LPARAM kExtended = 1 << 24;
        HWND target = GetFocus();
        PostMessageW(target, WM_KEYDOWN, VK_RETURN, 1 | kExtended);
        // Bits 31 and 30 say that a key which was down is released, and the low word is a repeat
        // count of 1; with bit 24 the value is 0xC1000001.
        PostMessageW(target, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u) | kExtended);
        pump();
        break;
      }
      case contract::Key::Escape:
        press(VK_ESCAPE);
        break;
      case contract::Key::Paste:
        holding({VK_CONTROL}, [&] { press('V'); });
        break;
    }
  }

  // The input method's result, as Windows' own calls make one: composed, then completed.
  void commit(const std::u16string& text) {
    HWND target = GetFocus();
    HIMC context = ImmGetContext(target);
    ASSERT_NE(context, nullptr) << "no input context";
    std::wstring composed = toWide(text);
    // The length is in bytes, so three wchar_t count as 6. The outcome is kept and asserted only
    // at the end, because a failing ASSERT_TRUE returns at once and would leave the context
    // unreleased.
    const BOOL set =
        ImmSetCompositionStringW(context, SCS_SETSTR, composed.data(),
                                 static_cast<DWORD>(composed.size() * sizeof(wchar_t)), nullptr, 0);
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(target, context);
    pump();
    ASSERT_TRUE(set) << "this Wine's input method does not compose on request";
  }

  // Button messages carry client coordinates, whose origin is the button's own corner, so half of
  // right and bottom is the centre: 80 by 24 gives (40, 12).
  void click(HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(button, WM_LBUTTONUP, 0, centre);
    pump();
  }

  void activateFromAnotherWindow() {
    HWND other = CreateWindowExW(0, WC_STATICW, L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    pump();
    // Without this check, a switch that never happened would let the step pass without testing the
    // return.
    EXPECT_NE(GetActiveWindow(), window());
    SetActiveWindow(window());
    pump();
    // Destroyed only once the activation is back, since Windows itself picks the next window to
    // activate when the active one goes.
    DestroyWindow(other);
    pump();
    EXPECT_EQ(GetActiveWindow(), window());
  }

  void play(const contract::Step& step, const MessageBoxes& boxes) {
    if (const auto* p = std::get_if<contract::Press>(&step)) {
      pressKey(p->key);
    } else if (const auto* a = std::get_if<contract::AccessKey>(&step)) {
      pressAlt(static_cast<wchar_t>(a->letter));
    } else if (const auto* t = std::get_if<contract::Type>(&step)) {
      // One WM_CHAR for each UTF-16 unit, so U+20000 arrives as two messages, 0xD840 then 0xDC00.
      for (const char16_t unit : t->text) PostMessageW(GetFocus(), WM_CHAR, unit, 1);
      pump();
    } else if (const auto* c = std::get_if<contract::Commit>(&step)) {
      commit(c->text);
    } else if (const auto* k = std::get_if<contract::Click>(&step)) {
      click(item(idOf(k->button)));
    } else if (std::holds_alternative<contract::Ok>(step)) {
      // Closes nothing itself: it checks that a box has appeared since the last Ok step, then
      // counts every box shown so far as answered. With one box shown, the first Ok passes (0 < 1)
      // and a second fails (1 < 1).
      EXPECT_LT(answered_, boxes.shown().size()) << "no message box to close";
      answered_ = boxes.shown().size();
    } else if (std::holds_alternative<contract::ActivateFromAnotherWindow>(step)) {
      activateFromAnotherWindow();
    } else if (std::holds_alternative<contract::CloseWindow>(step)) {
      PostMessageW(window(), WM_CLOSE, 0, 0);
      pump();
    } else if (const auto* f = std::get_if<contract::ProgramFocus>(&step)) {
      form_->setFocus(f->box);
      pump();
    } else if (const auto* s = std::get_if<contract::ProgramSelects>(&step)) {
      form_->setSelection(s->box, s->start, s->length);
      pump();
    }
  }

  void compareBox(int id, const contract::BoxState& expected) {
    const Selection selection = selectionOf(item(id));
    const contract::BoxState actual{fromWide(textOf(item(id))), selection.start, selection.length};
    EXPECT_EQ(contract::differenceOf(expected.text, actual.text), "") << nameOfId(id);
    EXPECT_EQ(contract::describe(actual), contract::describe(expected))
        << nameOfId(id) << "'s selection";
  }

  std::size_t answered_ = 0;
};

TEST_P(WindowContractTest, KeepsTheContract) {
  const contract::Case& row = *GetParam();
  // The clipboard belongs to the whole desktop, so an earlier case's text would otherwise reach
  // this one.
  emptyClipboard();
  if (row.clipboard) putOnClipboard(*row.clipboard);
  if (!row.results.empty()) {
    form_->setText(TextBox::Text2, row.results);
    pump();
  }
  MessageBoxes boxes;
  for (const contract::Step& step : row.steps) {
    play(step, boxes);
    // An ASSERT that fails inside commit() leaves only that function, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
  }

  const contract::Expect& e = row.expect;
  // Both halves are needed: a window gone without quit_, or quit_ with the window still there,
  // counts as not ended.
  EXPECT_EQ(!IsWindow(window()) && quit_, e.ended)
      << "the window gone and its message loop told to end";
  // Fatal, since the loop below indexes shown() by the expected count.
  ASSERT_EQ(boxes.shown().size(), e.boxes.size()) << "message boxes shown";
  for (std::size_t i = 0; i < e.boxes.size(); ++i) {
    const MessageBoxes::Shown& shown = boxes.shown()[i];
    EXPECT_EQ(contract::differenceOf(e.boxes[i].title, fromWide(shown.title)), "") << "box " << i;
    EXPECT_EQ(contract::differenceOf(e.boxes[i].text, fromWide(shown.text)), "") << "box " << i;
    EXPECT_EQ(shown.buttons, 1) << "box " << i << ": OK alone";
    EXPECT_TRUE(shown.informationIcon) << "box " << i;
  }
  // Catches a box that came after the last Ok step: with two shown and one answered, 1 is not 2.
  EXPECT_EQ(answered_, boxes.shown().size()) << "a message box that no step closed";
  // A window that is gone has no caption, focus or text left to read.
  if (e.ended) return;
  EXPECT_EQ(contract::differenceOf(e.caption, fromWide(textOf(window()))), "") << "the caption";
  EXPECT_EQ(nameOfId(GetDlgCtrlID(GetFocus())), contract::nameOf(e.focus)) << "the focus";
  compareBox(IDC_TEXT1, e.text1);
  compareBox(IDC_TEXT2, e.text2);
}

std::string nameOfRow(const ::testing::TestParamInfo<const contract::Case*>& info) {
  return info.param->name;
}

// The pointers outlive this function and are read while the tests run, so cases() has to return a
// reference to rows that stay in place for the whole run.
std::vector<const contract::Case*> rows() {
  std::vector<const contract::Case*> all;
  for (const contract::Case& c : contract::cases()) all.push_back(&c);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowContractTest, ::testing::ValuesIn(rows()), nameOfRow);

}  // namespace
}  // namespace velorin::win32
