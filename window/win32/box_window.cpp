#include "window/win32/box_window.h"

#include <usp10.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "window/win32/wide.h"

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

std::u16string_view textParam(LPARAM lParam) {
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), std::char_traits<wchar_t>::length(text)};
}

LRESULT answerGetText(std::u16string_view text, WPARAM capacity, LPARAM buffer) {
  if (capacity == 0 || buffer == 0) return 0;
  const std::size_t length = std::min<std::size_t>(text.size(), capacity - 1);
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy_n(text.begin(), length, out);
  out[length] = L'\0';
  return static_cast<LRESULT>(length);
}

namespace {

bool isControlUnit(wchar_t unit) {
  return unit < 0x20 || unit == 0x7F;
}

// Where Uniscribe ends the grapheme cluster that begins `text`: at the first character stop
// after it. A control character stands alone, which not every engine says.
std::size_t clusterLength(std::u16string_view text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int count = static_cast<int>(text.size());
  if (count < 2) return text.size();
  std::vector<SCRIPT_ITEM> items(text.size() + 1);
  int itemCount = 0;
  if (FAILED(ScriptItemize(units, count, count, nullptr, nullptr, items.data(), &itemCount)))
    return 1;
  std::vector<SCRIPT_LOGATTR> attributes(text.size());
  for (std::size_t k = 0; k < static_cast<std::size_t>(itemCount); ++k) {
    const int start = items[k].iCharPos;
    const int length = items[k + 1].iCharPos - start;
    if (length > 0 &&
        FAILED(ScriptBreak(units + start, length, &items[k].a, attributes.data() + start)))
      return 1;
  }
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (attributes[i].fCharStop || isControlUnit(units[i]) || isControlUnit(units[i - 1])) return i;
  }
  return text.size();
}

}  // namespace

box::AdvanceCache::Measure measureIn(HDC dc, bool controlsAsSpaces) {
  // Measured once per cluster, then kept by the model: a long line asks for each
  // character of it, but the same few thousand hanzi recur.
  const auto advance = [dc, controlsAsSpaces](std::u16string_view cluster) {
    std::wstring shown(cluster.begin(), cluster.end());
    if (controlsAsSpaces) std::replace_if(shown.begin(), shown.end(), isControlUnit, L' ');
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.data(), static_cast<int>(shown.size()), &size);
    return static_cast<double>(size.cx);
  };
  return box::AdvanceCache::Measure(advance, clusterLength);
}

UINT_PTR chooseFromMenu(HWND owner, POINT at, std::span<const MenuItem> items) {
  HMENU menu = CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (item.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, static_cast<UINT>(MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED)),
                item.command, toWide(item.label).c_str());
  }
  const auto chosen = static_cast<UINT_PTR>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  DestroyMenu(menu);
  return chosen;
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
