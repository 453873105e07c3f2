/*
 * Pumps the thread's messages until WM_QUIT or a GetMessageW error.
 */
#include "window/win32/message_loop.h"

namespace velorin::win32 {

void dispatch(HWND window, MSG& message) {
  // IsDialogMessageW dispatches what it accepts itself, so going on would handle the message
  // twice.
  if (IsWindow(window) && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(window, message);
  return static_cast<int>(message.wParam);
}

}  // namespace velorin::win32
