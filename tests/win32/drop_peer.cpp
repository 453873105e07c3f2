// Another program at the far end of a drag, as the tests need one: a small window at the top
// left of the screen that either takes a drop or starts a drag of its own.
//   drop_peer.exe target OUTPUT       takes the next drop of text and reports it
//   drop_peer.exe source OUTPUT TEXT  drags TEXT out when its window is pressed
// OUTPUT gets lines of field <TAB> value in UTF-16: "ready" once the window is up, then
// "entered" when a drag first comes over the window, "unicode" (the CF_UNICODETEXT units in hex),
// "ansi" (the CF_TEXT bytes in hex) and "effect" (the drop's effect in decimal) after a drop, or
// "effect" alone after the drag it started. It ends after one drop or one drag, or after a minute.
#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <type_traits>

#include "window/win32/com_ids.h"
#include "window/win32/drag_drop/drag_out.h"
#include "window/win32/uia/com_object.h"

namespace {

constexpr int kLeft = 20;
constexpr int kTop = 20;
constexpr int kWidth = 240;
constexpr int kHeight = 120;

std::FILE* output = nullptr;
std::wstring dragged;
bool done = false;

void report(const wchar_t* field, const std::wstring& value) {
  const std::wstring line = std::wstring(field) + L"\t" + value + L"\n";
  std::fwrite(line.data(), sizeof(wchar_t), line.size(), output);
  std::fflush(output);
}

template <typename Unit>
std::wstring hex(const Unit* units, std::size_t count) {
  std::wstring out;
  wchar_t digits[8];
  for (std::size_t i = 0; i < count; ++i) {
    std::swprintf(digits, 8, sizeof(Unit) == 1 ? L"%02X" : L"%04X",
                  static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(units[i])));
    out += digits;
  }
  return out;
}

// The block of `format` as the drop hands it over, in hex up to its terminator.
template <typename Unit>
std::wstring formatInHex(IDataObject* data, CLIPFORMAT format) {
  FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&wanted, &medium))) return L"(none)";
  std::wstring out = L"(unreadable)";
  if (const auto* units = static_cast<const Unit*>(GlobalLock(medium.hGlobal))) {
    const std::size_t most = GlobalSize(medium.hGlobal) / sizeof(Unit);
    std::size_t length = 0;
    while (length < most && units[length] != 0) ++length;
    out = hex(units, length);
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return out;
}

// Takes text as a plain program does: a move where the source allows one, a copy with Ctrl.
class Target : public velorin::win32::uia::ComObject<IDropTarget, velorin::win32::kIidDropTarget> {
 public:
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD keys, POINTL at, DWORD* effect) override {
    report(L"entered", L"1");
    return DragOver(keys, at, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL, DWORD* effect) override {
    *effect = (keys & MK_CONTROL) == 0 && (*effect & DROPEFFECT_MOVE) != 0 ? DROPEFFECT_MOVE
                                                                           : DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
    DragOver(keys, at, effect);
    report(L"unicode", formatInHex<wchar_t>(data, CF_UNICODETEXT));
    report(L"ansi", formatInHex<char>(data, CF_TEXT));
    report(L"effect", std::to_wstring(*effect));
    done = true;
    return S_OK;
  }
};

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN && !dragged.empty()) {
    report(L"dragging", L"1");
    const velorin::box::DropEffect effect =
        velorin::win32::dragTextOut(std::u16string(dragged.begin(), dragged.end()), true);
    report(L"effect", std::to_wstring(static_cast<int>(effect)));
    done = true;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const bool target = std::wcscmp(argv[1], L"target") == 0;
  if (!target && argc < 4) return 2;
  if (!target) dragged = argv[3];
  output = _wfopen(argv[2], L"wb");
  if (output == nullptr || FAILED(OleInitialize(nullptr))) return 1;

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = L"VelorinDropPeer";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"drop peer",
                                WS_POPUP | WS_VISIBLE | WS_BORDER, kLeft, kTop, kWidth, kHeight,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  Target* dropTarget = new Target;
  if (target && FAILED(RegisterDragDrop(window, dropTarget))) return 1;
  dropTarget->Release();
  report(L"ready", L"1");

  const ULONGLONG deadline = GetTickCount64() + 60000;
  MSG message{};
  while (!done && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  if (target) RevokeDragDrop(window);
  DestroyWindow(window);
  OleUninitialize();
  std::fclose(output);
  return done ? 0 : 3;
}
