#include "window/win32/box_window.h"

#include <stdexcept>

namespace velorin::win32 {

ATOM registerBoxClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = sizeof(void*);
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  windowClass.lpszClassName = className;
  const ATOM atom = RegisterClassExW(&windowClass);
  if (atom == 0) throw std::runtime_error("registering a box's window class failed");
  return atom;
}

void* boxObjectOf(HWND window, ATOM atom) {
  if (atom == 0 || window == nullptr || GetClassWord(window, GCW_ATOM) != atom) return nullptr;
  return reinterpret_cast<void*>(GetWindowLongPtrW(window, 0));
}

LRESULT answerGetSelection(std::size_t start, std::size_t end, WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
  if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
  // As an edit box: -1 where a word cannot hold the offsets.
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return MAKELRESULT(start, end);
}

std::optional<std::pair<std::size_t, std::size_t>> requestedSelection(WPARAM wParam, LPARAM lParam,
                                                                      std::size_t size) {
  const auto start = static_cast<int>(wParam);
  const auto end = static_cast<int>(lParam);
  if (start < 0) return std::nullopt;
  return std::pair{static_cast<std::size_t>(start), end < 0 ? size : static_cast<std::size_t>(end)};
}

void createSystemCaret(HWND window, int height) {
  DWORD width = 1;
  SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
  CreateCaret(window, nullptr, static_cast<int>(std::max<DWORD>(width, 1)), height);
}

void notifyParent(HWND window, WORD code) {
  const auto id = static_cast<WORD>(GetDlgCtrlID(window));
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(window));
}

}  // namespace velorin::win32
