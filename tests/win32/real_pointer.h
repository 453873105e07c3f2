#pragma once

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <thread>

// The mouse and keys as the user's own, through SendInput: they reach whichever window is
// under the pointer (or holds the capture) and set the key state that a drag of OLE reads,
// where posted messages would reach only the box they are posted to. Everything is queued
// before the caller pumps, so that a drag's own loop finds the rest of it waiting.
namespace velorin::win32 {

inline void sendOne(INPUT input) {
  SendInput(1, &input, sizeof(input));
}

// The pointer to `screen`, checked: the absolute units of SendInput round differently from
// one system to the next, so a miss is corrected by its own amount.
inline void movePointerTo(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  LONG dx = MulDiv(screen.x, 65536, width) + 1;
  LONG dy = MulDiv(screen.y, 65536, height) + 1;
  for (int attempt = 0; attempt < 4; ++attempt) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    sendOne(input);
    POINT now{};
    GetCursorPos(&now);
    if (now.x == screen.x && now.y == screen.y) return;
    dx += MulDiv(screen.x - now.x, 65536, width);
    dy += MulDiv(screen.y - now.y, 65536, height);
  }
}

inline void pressButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  sendOne(input);
}

inline void pressKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  sendOne(input);
}

// The button pressed at `from`, carried past the drag distance and over `to`, and let go
// there, with Ctrl held throughout where `control`.
inline void dragByUser(POINT from, POINT to, bool control = false) {
  movePointerTo(from);
  if (control) pressKey(VK_CONTROL, true);
  pressButton(true);
  const int nudge = 3 * GetSystemMetrics(SM_CXDRAG);
  movePointerTo({from.x + (to.x >= from.x ? nudge : -nudge), from.y});
  movePointerTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
  movePointerTo(to);
  pressButton(false);
  if (control) pressKey(VK_CONTROL, false);
}

// The held button let go by a thread of its own once `ready` holds (or after 20 s), while the
// test's thread pumps. Wine's drag loop waits for another program's drop target with the
// messages flowing, and a release that comes while it waits goes unseen until the pointer
// moves again: so it comes once the target has answered, and until `done` holds the pointer
// stirs by a pixel and back now and then, as a hand would.
class LetGoWhen {
 public:
  LetGoWhen(std::function<bool()> ready, std::function<bool()> done)
      : thread_([ready = std::move(ready), done = std::move(done)] {
          ULONGLONG deadline = GetTickCount64() + 20000;
          while (!ready() && GetTickCount64() < deadline) Sleep(20);
          Sleep(300);
          pressButton(false);
          deadline = GetTickCount64() + 20000;
          for (int i = 0; !done() && GetTickCount64() < deadline; ++i) {
            Sleep(20);
            if (i % 25 != 24) continue;
            POINT at{};
            GetCursorPos(&at);
            movePointerTo({at.x + 1, at.y});
            movePointerTo(at);
          }
        }) {}
  ~LetGoWhen() { thread_.join(); }
  LetGoWhen(const LetGoWhen&) = delete;
  LetGoWhen& operator=(const LetGoWhen&) = delete;

 private:
  std::thread thread_;
};

// Where the pointer goes over the character at `offset` of a box: just inside its left edge,
// a little below the top of its row.
inline POINT screenPointOf(HWND box, std::size_t offset, int across = 2) {
  const auto place = static_cast<DWORD>(SendMessageW(box, EM_POSFROMCHAR, offset, 0));
  POINT at{static_cast<short>(LOWORD(place)) + across, static_cast<short>(HIWORD(place)) + 5};
  ClientToScreen(box, &at);
  return at;
}

}  // namespace velorin::win32
