#include <windows.h>

#include <exception>

#include "window/win32/form1_window.h"
#include "window/win32/message_loop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  try {
    velorin::win32::Form1Window form(instance);
    form.show(showCommand);
    return velorin::win32::runMessageLoop(form.handle());
  } catch (const std::exception&) {
    // Only when Windows refuses the window itself; say so rather than vanish.
    MessageBoxW(nullptr, L"Velorin 无法创建窗口。", L"Velorin", MB_ICONERROR | MB_OK);
    return 1;
  }
}
