#include <windows.h>

#include "window/win32/form1_window.h"
#include "window/win32/message_loop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  velorin::win32::Form1Window form(instance);
  form.show(showCommand);
  return velorin::win32::runMessageLoop(form.handle());
}
