#include "window/form1.h"

#include "results/query.h"
#include "results/trim.h"
#include "window/about.h"

namespace velorin {

void Form1::Form_Load() {
  window_.setText(TextBox::Text1, u"");
  window_.setText(TextBox::Text2, u"");
  resetAtLoad(totals_);
}

void Form1::Command1_Click() {
  query(window_, totals_);
}

void Form1::Command3_Click() {
  clear(window_);
}

void Form1::Command4_Click() {
  window_.msgBox(aboutText(window_.appVersion()), kMbIconInformation,
                 aboutTitle(window_.appTitle()));
  window_.setFocus(TextBox::Text1);
}

void Form1::Text1_GotFocus() {
  // As long as the trimmed text, from the very first character: with leading spaces the end
  // of the input stays unselected, which is how the program has always behaved.
  const std::u16string text = window_.text(TextBox::Text1);
  window_.setSelection(TextBox::Text1, 0, trimSpaces(text).size());
}

void Form1::Text2_GotFocus() {
  window_.setSelection(TextBox::Text2, 0, totals_.lngLastLen);
}

}  // namespace velorin
