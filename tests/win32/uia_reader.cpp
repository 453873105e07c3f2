// Reads the two boxes of the Velorin window through UI Automation, from a process of its own,
// as Narrator and NVDA read them: the node of each box's window and its properties.
//   uia_reader.exe WINDOW OUTPUT
// WINDOW is the window handle in decimal. OUTPUT gets one line per answer, in UTF-16:
//   control id <TAB> property <TAB> value
// with a property's value as text (true or false, a number, a string); a property that fails
// is written with the failure's code. UI Automation's functions are found at run time, as the
// program finds them: MinGW-w64 has no import library for them.
#include <windows.h>

#include <ole2.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/win32/variant_text.h"
#include "window/win32/resource.h"

namespace {

using Node = void*;
using NodeFromHandle = HRESULT WINAPI(HWND, Node*);
using GetPropertyValue = HRESULT WINAPI(Node, int, VARIANT*);
using NodeRelease = BOOL WINAPI(Node);

template <typename Function>
Function* find(HMODULE module, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: uia_reader.exe WINDOW OUTPUT\n");
    return 2;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[1], nullptr, 10)));
  if (!IsWindow(window)) {
    std::fwprintf(stderr, L"no window %ls\n", argv[1]);
    return 1;
  }
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  auto* nodeFromHandle = find<NodeFromHandle>(core, "UiaNodeFromHandle");
  auto* getPropertyValue = find<GetPropertyValue>(core, "UiaGetPropertyValue");
  auto* nodeRelease = find<NodeRelease>(core, "UiaNodeRelease");
  if (nodeFromHandle == nullptr || getPropertyValue == nullptr || nodeRelease == nullptr) {
    std::fwprintf(stderr, L"no UI Automation here\n");
    return 1;
  }
  std::FILE* file = _wfopen(argv[2], L"wb");
  if (file == nullptr) return 1;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const auto line = [file](int id, const wchar_t* field, const std::wstring& text) {
    const std::wstring out = std::to_wstring(id) + L"\t" + field + L"\t" + text + L"\n";
    std::fwrite(out.data(), sizeof(wchar_t), out.size(), file);
  };
  struct Property {
    int id;
    const wchar_t* field;
  };
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    Node node = nullptr;
    const HRESULT found = nodeFromHandle(GetDlgItem(window, id), &node);
    if (FAILED(found) || node == nullptr) {
      line(id, L"error", std::to_wstring(static_cast<unsigned long>(found)));
      continue;
    }
    for (const Property& property : {
             Property{UIA_NamePropertyId, L"name"},
             {UIA_HelpTextPropertyId, L"help"},
             {UIA_ControlTypePropertyId, L"controltype"},
             {UIA_AutomationIdPropertyId, L"automationid"},
             {UIA_IsKeyboardFocusablePropertyId, L"focusable"},
             {UIA_HasKeyboardFocusPropertyId, L"focused"},
             {UIA_IsEnabledPropertyId, L"enabled"},
         }) {
      VARIANT value{};
      const HRESULT result = getPropertyValue(node, property.id, &value);
      line(id, property.field,
           SUCCEEDED(result)
               ? velorin::win32::variantText(value)
               : L"(failed " + std::to_wstring(static_cast<unsigned long>(result)) + L")");
      VariantClear(&value);
    }
    nodeRelease(node);
  }
  std::fclose(file);
  CoUninitialize();
  return 0;
}
