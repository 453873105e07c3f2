// The window's contract played on the portable Form1 over a window in memory that records
// what a user would see. What the platform does around the handlers (the tab order, Enter
// for the default button or the focused one, Esc for the cancel button, the access keys,
// a click's move of the focus, typing into the box with the focus) comes from the layout
// table that both front ends build their windows from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velorin/version.h"
#include "window/form1.h"
#include "window/layout.h"
#include "window_contract.h"

namespace velorin::window_contract {
namespace {

// Joins the layout table to the enum by name. An unknown name fails the test, but Text1 is still
// returned so that the caller can go on.
Control controlNamed(std::string_view name) {
  for (const Control c : kControls) {
    if (nameOf(c) == name) return c;
  }
  ADD_FAILURE() << "no control named " << name;
  return Control::Text1;
}

bool isBox(Control control) {
  return control == Control::Text1 || control == Control::Text2;
}

// The controls that take the focus, in tab order.
std::vector<Control> tabOrder() {
  std::vector<const ControlLayout*> taking;
  for (const ControlLayout& c : kForm1Controls) {
    if (c.tabIndex >= 0 && c.kind != ControlKind::Frame) taking.push_back(&c);
  }
  // Sorts pointers, so the table keeps its own order. Only the order of the tab indexes counts;
  // gaps between them do no harm.
  std::sort(taking.begin(), taking.end(), [](const ControlLayout* a, const ControlLayout* b) {
    return a->tabIndex < b->tabIndex;
  });
  std::vector<Control> order;
  for (const ControlLayout* c : taking) order.push_back(controlNamed(c->name));
  return order;
}

Control buttonWithRole(ButtonRole role) {
  for (const ControlLayout& c : kForm1Controls) {
    if (c.kind == ControlKind::Button && c.role == role) return controlNamed(c.name);
  }
  ADD_FAILURE() << "no button has that role";
  return Control::Command1;
}

// The button whose caption marks `letter` with "&".
std::optional<Control> buttonWithAccessKey(char16_t letter) {
  for (const ControlLayout& c : kForm1Controls) {
    const std::size_t mark = c.caption.find(u'&');
    // npos is tested before mark + 1 is used, since npos + 1 wraps round to 0. A caption that ends
    // in "&" has no letter to offer.
    if (c.kind != ControlKind::Button || mark == std::u16string_view::npos ||
        mark + 1 >= c.caption.size()) {
      continue;
    }
    // Case is ignored: for a caption such as "E&xit" the mark is at 1, and both "x" and "X" match.
    if (std::towlower(c.caption[mark + 1]) == std::towlower(letter)) return controlNamed(c.name);
  }
  return std::nullopt;
}

// Plays both sides of Form1. The steps act as the user and call its handlers; the handlers call
// back through WindowOps, and what they do is kept in the public fields for the test to compare.
class RecordingWindow : public WindowOps {
 public:
  RecordingWindow() {
    // Runs before any focus is given. As focus is still empty, the setFocus that follows counts as
    // a change and does reach Text1_GotFocus.
    form.Form_Load();
    // The start-up focus goes to tab index 0 and runs its handler.
    setFocus(TextBox::Text1);
  }

  std::u16string text(TextBox box) const override { return state(box).text; }
  void setText(TextBox box, std::u16string_view text) override {
    state(box) = {std::u16string(text), 0, 0};
  }
  void prependText(TextBox box, std::u16string_view text) override {
    BoxState& target = state(box);
    // The start moves along with the text, so the same characters stay selected: with start 3 and
    // 9 units put in front, it becomes 12 and the length is unchanged.
    target.text.insert(0, text);
    target.start += text.size();
  }
  void setSelection(TextBox box, std::size_t start, std::size_t length) override {
    BoxState& target = state(box);
    // The start is clamped first, so the subtraction below cannot wrap. In a text of 5 units,
    // start 3 and length 10 become 3 and 2; start 9 becomes 5 with length 0.
    target.start = std::min(start, target.text.size());
    target.length = std::min(length, target.text.size() - target.start);
  }
  void setFocus(TextBox box) override {
    focusTo(box == TextBox::Text1 ? Control::Text1 : Control::Text2);
  }
  void setCaption(std::u16string_view shown) override { caption = shown; }
  void msgBox(std::u16string_view prompt, int flags,
              std::optional<std::u16string_view> title) override {
    EXPECT_EQ(flags, kMbIconInformation) << "the information box with one OK button";
    // Returns at once, so the handler runs on without waiting for an answer. The Ok step accounts
    // for the closing later.
    boxes.push_back({std::u16string(title.value_or(appTitle())), std::u16string(prompt)});
  }
  std::u16string appTitle() const override { return VELORIN_APP_TITLE_UTF16; }
  Version appVersion() const override {
    return {VELORIN_VERSION_MAJOR, VELORIN_VERSION_MINOR, VELORIN_VERSION_PATCH};
  }

  void play(const Step& step) {
    // A failed ASSERT leaves only this method; the test body has to look for it and stop the row
    // itself.
    ASSERT_FALSE(ended) << "a step after the program ended";
    if (const auto* p = std::get_if<Press>(&step)) {
      press(p->key);
    } else if (const auto* a = std::get_if<AccessKey>(&step)) {
      // A letter that no button marks does nothing and is no failure.
      if (const std::optional<Control> button = buttonWithAccessKey(a->letter)) click(*button);
    } else if (const auto* t = std::get_if<Type>(&step)) {
      for (const char16_t unit : t->text) typeHere(std::u16string_view(&unit, 1));
    } else if (const auto* c = std::get_if<Commit>(&step)) {
      typeHere(c->text);
    } else if (const auto* k = std::get_if<Click>(&step)) {
      click(k->button);
    } else if (std::holds_alternative<Ok>(step)) {
      // At least one box must have come since the last Ok. One step then counts every box shown so
      // far as closed.
      EXPECT_LT(answered, boxes.size()) << "no message box to close";
      answered = boxes.size();
    } else if (std::holds_alternative<CloseWindow>(step)) {
      ended = true;
    } else if (const auto* f = std::get_if<ProgramFocus>(&step)) {
      setFocus(f->box);
    } else if (const auto* s = std::get_if<ProgramSelects>(&step)) {
      setSelection(s->box, s->start, s->length);
    }
    // Activation from another window gives the focus back to the control that had it, and
    // that is no focus received: nothing changes.
  }

  // Form1 is handed this window before the fields below are built, so its handlers are first
  // called from the constructor's body, when all of them exist.
  Form1 form{*this};
  BoxState text1;
  BoxState text2;
  std::optional<Control> focus;  // none until the window is shown
  std::u16string caption{kForm1Caption};
  std::vector<Shown> boxes;
  // How many of the boxes have been closed; it never exceeds boxes.size().
  std::size_t answered = 0;
  std::u16string clipboard;
  bool ended = false;

 private:
  BoxState& state(TextBox box) { return box == TextBox::Text1 ? text1 : text2; }
  const BoxState& state(TextBox box) const { return box == TextBox::Text1 ? text1 : text2; }

  void focusTo(Control control) {
    // Focus given to the control that already has it must not run its handler again.
    if (focus == control) return;
    // Set before the handler runs, so if a handler moves the focus on, its choice stands and is
    // not overwritten on return.
    focus = control;
    if (control == Control::Text1) form.Text1_GotFocus();
    if (control == Control::Text2) form.Text2_GotFocus();
  }

  void pressButton(Control button) {
    switch (button) {
      case Control::Command1:
        form.Command1_Click();
        break;
      case Control::Command2:
        // The program's end is modelled here by the flag alone, with no handler called.
        ended = true;
        break;
      case Control::Command3:
        form.Command3_Click();
        break;
      case Control::Command4:
        form.Command4_Click();
        break;
      default:
        ADD_FAILURE() << nameOf(button) << " is no button";
    }
  }

  void click(Control button) {
    // The focus moves first, so the handler runs with the button focused, and a later Enter
    // presses that same button.
    focusTo(button);
    pressButton(button);
  }

  void press(Key key) {
    const std::vector<Control> order = tabOrder();
    // With no focus yet the last control is assumed, so Tab goes to the first one.
    const auto here =
        std::find(order.begin(), order.end(), focus.value_or(order.back())) - order.begin();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    switch (key) {
      case Key::Tab:
        focusTo(order[static_cast<std::size_t>((here + 1) % count)]);
        break;
      case Key::ShiftTab:
        // Adding count keeps the value from going negative: with six controls, Shift+Tab at 0
        // gives (0 + 6 - 1) % 6 = 5.
        focusTo(order[static_cast<std::size_t>((here + count - 1) % count)]);
        break;
      case Key::Enter:
      case Key::KeypadEnter:
        // Uses pressButton and not click, so the focus stays in the box when Enter reaches the
        // default button.
        pressButton(!focus || isBox(*focus) ? buttonWithRole(ButtonRole::Default) : *focus);
        break;
      case Key::Escape:
        pressButton(buttonWithRole(ButtonRole::Cancel));
        break;
      case Key::Paste:
        typeHere(clipboard);
        break;
    }
  }

  // Text2 is the program's: typing there changes nothing.
  void typeHere(std::u16string_view typed) {
    if (focus != Control::Text1) return;
    // Replaces the selection and leaves the caret after the new text: "abc" with start 1 and
    // length 1, typed "xy", becomes "axyc" with the caret at 3.
    text1.text.replace(text1.start, text1.length, typed);
    text1.start += typed.size();
    text1.length = 0;
  }
};

class WindowContractTest : public ::testing::TestWithParam<const Case*> {};

TEST_P(WindowContractTest, KeepsTheContract) {
  const Case& row = *GetParam();
  RecordingWindow window;
  if (!row.results.empty()) window.setText(TextBox::Text2, row.results);
  if (row.clipboard) window.clipboard = *row.clipboard;
  for (const Step& step : row.steps) {
    window.play(step);
    // Without this the loop would play further steps after a fatal failure inside play.
    if (HasFatalFailure()) return;
  }

  const Expect& e = row.expect;
  EXPECT_EQ(window.ended, e.ended);
  // Fatal, because the loop below indexes the window's boxes by the expected count.
  ASSERT_EQ(window.boxes.size(), e.boxes.size()) << "message boxes shown";
  for (std::size_t i = 0; i < e.boxes.size(); ++i) {
    EXPECT_EQ(differenceOf(e.boxes[i].title, window.boxes[i].title), "") << "box " << i;
    EXPECT_EQ(differenceOf(e.boxes[i].text, window.boxes[i].text), "") << "box " << i;
  }
  EXPECT_EQ(window.answered, window.boxes.size()) << "a message box that no step closed";
  if (e.ended) return;
  EXPECT_EQ(differenceOf(e.caption, window.caption), "") << "the caption";
  EXPECT_EQ(window.focus ? nameOf(*window.focus) : "nothing", nameOf(e.focus)) << "the focus";
  for (const auto& [name, expected, actual] : {std::tuple{"Text1", &e.text1, &window.text1},
                                               std::tuple{"Text2", &e.text2, &window.text2}}) {
    EXPECT_EQ(differenceOf(expected->text, actual->text), "") << name;
    // The texts were compared whole just above; describe shortens long ones but adds start and
    // length, so this is the check of the selection.
    EXPECT_EQ(describe(*actual), describe(*expected)) << name << "'s selection";
  }
}

std::string nameOfRow(const ::testing::TestParamInfo<const Case*>& info) {
  return info.param->name;
}

std::vector<const Case*> rows() {
  // The pointers stay good because cases() returns a reference to the table and not a copy.
  std::vector<const Case*> all;
  for (const Case& c : cases()) all.push_back(&c);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowContractTest, ::testing::ValuesIn(rows()), nameOfRow);

}  // namespace
}  // namespace velorin::window_contract
