/*
 * Plays the front end for tests by changing plain strings and numbers. Moving the focus to a box
 * calls back into the form, so the order of setFocus, setText and the click decides which handlers
 * run and what text they see; pressEnter and clickStart differ in just this. setText and
 * prependText drop the selection, so it has to be set after them.
 */
#include "tests/support/memory_window.h"

#include <algorithm>

namespace velorin::testing {

void MemoryWindow::setText(TextBox which, std::u16string_view text) {
  Box& target = mutableBox(which);
  target.text = text;
  target.selStart = 0;
  target.selLength = 0;
}

void MemoryWindow::prependText(TextBox which, std::u16string_view text) {
  Box& target = mutableBox(which);
  target.text.insert(0, text);
  target.selStart = 0;
  target.selLength = 0;
}

void MemoryWindow::setSelection(TextBox which, std::size_t start, std::size_t length) {
  Box& target = mutableBox(which);
  target.selStart = std::min(start, target.text.size());
  target.selLength = std::min(length, target.text.size() - target.selStart);
}

void MemoryWindow::setFocus(TextBox which) {
  const Focus wanted = which == TextBox::Text1 ? Focus::Text1 : Focus::Text2;
  if (focus_ == wanted) return;
  // Set before the handler runs, so a handler that asks for the same focus returns at once instead
  // of running again.
  focus_ = wanted;
  if (handlers_ == nullptr) return;
  if (which == TextBox::Text1) {
    handlers_->Text1_GotFocus();
  } else {
    handlers_->Text2_GotFocus();
  }
}

void MemoryWindow::msgBox(std::u16string_view prompt, int flags,
                          std::optional<std::u16string_view> title) {
  messages_.push_back({std::u16string(prompt), flags, std::u16string(title.value_or(appTitle_))});
}

void MemoryWindow::typeInto(TextBox which, std::u16string_view text) {
  setFocus(which);
  Box& target = mutableBox(which);
  target.text.replace(target.selStart, target.selLength, text);
  target.selStart += text.size();
  target.selLength = 0;
}

// window only stores the address of form, which is not built yet; form is given a built window, so
// window must stay declared first.
MemoryForm::MemoryForm() : window(&form), form(window) {
  form.Form_Load();
  window.setFocus(TextBox::Text1);
}

void MemoryForm::pressEnter(std::u16string_view input) {
  window.setFocus(TextBox::Text1);
  window.setText(TextBox::Text1, input);
  form.Command1_Click();
}

void MemoryForm::clickStart(std::u16string_view input) {
  window.setText(TextBox::Text1, input);
  window.focusButton();
  form.Command1_Click();
}

}  // namespace velorin::testing
