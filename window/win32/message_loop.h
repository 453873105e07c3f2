#pragma once

#include <windows.h>

namespace velorin::win32 {

// One message through the dialog manager first, so that Tab, the access keys, Enter and Esc
// work in the window as in any Windows dialog.
void dispatch(HWND window, MSG& message);

// Until the window has gone; returns the exit code.
int runMessageLoop(HWND window);

}  // namespace velorin::win32
