#pragma once

#include <windows.h>

namespace velorin::win32 {

// The dpi the window is drawn at: per window where Windows knows it (10 1607 and later, the
// program being per-monitor aware), otherwise the screen's.
UINT windowDpi(HWND window);

// The outer size of a window with that client size, style and dpi.
SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// The system's message font at that dpi, as the Windows dialogs use it.
LOGFONTW messageFont(UINT dpi);

}  // namespace velorin::win32
