#pragma once

#include <windows.h>

#include "window/layout.h"

namespace velorin::win32 {

// How a control of the layout table is made with the standard Windows controls.
struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
  int id;
};

ControlClass controlClass(const ControlLayout& control);

// The control's place in the window's client area, in pixels. Every control is a child of
// the window itself, also those the table puts in a frame: a Windows group box draws a frame
// but is no container, and would swallow the notifications of controls placed inside it.
RECT pixelRect(const ControlLayout& control, UINT dpi);

}  // namespace velorin::win32
