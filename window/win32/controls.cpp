#include "window/win32/controls.h"

#include <commctrl.h>

#include "window/win32/input_box.h"
#include "window/win32/resource.h"
#include "window/win32/results_box.h"

namespace velorin::win32 {

namespace {

int controlId(std::string_view name) {
  struct Id {
    std::string_view name;
    int id;
  };
  static constexpr Id kIds[] = {
      {"Text1", IDC_TEXT1},       {"Text2", IDC_TEXT2},       {"Command1", IDC_COMMAND1},
      {"Command2", IDC_COMMAND2}, {"Command3", IDC_COMMAND3}, {"Command4", IDC_COMMAND4},
      {"Frame1", IDC_FRAME1},     {"Frame2", IDC_FRAME2},
  };
  for (const Id& entry : kIds) {
    if (entry.name == name) return entry.id;
  }
  return 0;
}

const ControlLayout* parentOf(const ControlLayout& control) {
  for (const ControlLayout& other : kForm1Controls) {
    if (other.name == control.parent) return &other;
  }
  return nullptr;
}

}  // namespace

ControlClass controlClass(const ControlLayout& control) {
  const DWORD tabStop =
      control.tabIndex >= 0 && control.kind != ControlKind::Frame ? WS_TABSTOP : 0;
  const DWORD common = WS_CHILD | WS_VISIBLE | tabStop;
  const int id = controlId(control.name);
  switch (control.kind) {
    case ControlKind::Frame:
      // Beneath the controls drawn over it, and kept from painting over them.
      return {WC_BUTTONW, common | BS_GROUPBOX | WS_CLIPSIBLINGS, 0, id};
    case ControlKind::InputBox:
      // A box of ours: an edit box paints and measures its whole text on every key. The
      // edit styles say what it is to tools that read them.
      return {InputBox::kClassName, common | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, id};
    case ControlKind::ResultsBox:
      // A box of ours: an edit box re-wraps a long line in quadratic time. The edit styles
      // say what it is to tools that read them; the box itself does not look at them.
      return {ResultsBox::kClassName, common | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
              WS_EX_CLIENTEDGE, id};
    case ControlKind::Button:
      // BS_NOTIFY for the focus notifications: the default look follows the focused button.
      return {WC_BUTTONW,
              common | BS_NOTIFY |
                  (control.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
              0, id};
  }
  return {WC_STATICW, common, 0, id};
}

RECT pixelRect(const ControlLayout& control, UINT dpi) {
  int left = control.left;
  int top = control.top;
  if (const ControlLayout* parent = parentOf(control)) {
    left += parent->left;
    top += parent->top;
  }
  const auto pixels = [dpi](int twips) { return twipsToPixels(twips, static_cast<double>(dpi)); };
  return {pixels(left), pixels(top), pixels(left + control.width), pixels(top + control.height)};
}

}  // namespace velorin::win32
