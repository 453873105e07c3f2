#pragma once

#include "results/totals.h"
#include "window_ops/window_ops.h"

namespace velorin {

// The window's behaviour, one handler per handled event, shared by every front end. A front
// end owns the controls, implements WindowOps over them and calls these handlers; ending the
// program (the Exit button, Esc, closing) is left to it.
class Form1 {
 public:
  explicit Form1(WindowOps& window) : window_(window) {}

  void Form_Load();
  void Command1_Click();  // Start, Enter, Alt+S
  void Command3_Click();  // Clear, Alt+C
  void Command4_Click();  // About, Alt+A
  // Only when the box receives the focus from elsewhere (Tab, the mouse, the program), never
  // when the window is merely activated again.
  void Text1_GotFocus();
  void Text2_GotFocus();

  const Totals& totals() const { return totals_; }
  Totals& totals() { return totals_; }

 private:
  WindowOps& window_;
  Totals totals_;
};

}  // namespace velorin
