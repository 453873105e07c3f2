// Reads the Velorin window as a screen reader does, from a process of its own: for the window
// and each control, the name, role, state, value and description of the object that
// AccessibleObjectFromWindow gives. The test that starts it parses what it writes.
//   accessible_reader.exe WINDOW OUTPUT
// WINDOW is the window handle in decimal. OUTPUT gets one line per answer, in UTF-16:
//   control id <TAB> field <TAB> text      (CR, LF and backslash written as \r, \n, \\)
// The window itself has the id 0; a field the object refuses is left out. Besides the
// object's answers: each control's selection (EM_GETSEL) and where the caret stands.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "window/win32/com_ids.h"
#include "window/win32/resource.h"

namespace {

std::wstring escaped(const wchar_t* text, UINT length) {
  std::wstring out;
  for (UINT i = 0; i < length; ++i) {
    switch (text[i]) {
      case L'\r':
        out += L"\\r";
        break;
      case L'\n':
        out += L"\\n";
        break;
      case L'\\':
        out += L"\\\\";
        break;
      default:
        out += text[i];
    }
  }
  return out;
}

class Report {
 public:
  explicit Report(std::FILE* file) : file_(file) {}
  void line(int id, const wchar_t* field, const std::wstring& text) {
    const std::wstring line = std::to_wstring(id) + L"\t" + field + L"\t" + text + L"\n";
    std::fwrite(line.data(), sizeof(wchar_t), line.size(), file_);
  }

 private:
  std::FILE* file_;
};

void readControl(Report& report, int id, HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        velorin::win32::kIidAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    report.line(id, L"error", L"no object");
    return;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto text = [&](const wchar_t* field,
                        HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR value = nullptr;
    if ((object->*get)(self, &value) == S_OK) {
      report.line(id, field, escaped(value ? value : L"", value ? SysStringLen(value) : 0));
    }
    SysFreeString(value);
  };
  text(L"name", &IAccessible::get_accName);
  text(L"value", &IAccessible::get_accValue);
  text(L"description", &IAccessible::get_accDescription);
  const auto number = [&](const wchar_t* field,
                          HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT value{};
    if ((object->*get)(self, &value) == S_OK && value.vt == VT_I4) {
      report.line(id, field, std::to_wstring(value.lVal));
    }
    VariantClear(&value);
  };
  number(L"role", &IAccessible::get_accRole);
  number(L"state", &IAccessible::get_accState);
  // The window the object says it belongs to: ours, not the standard object's answer alone.
  HWND owner = nullptr;
  if (SUCCEEDED(WindowFromAccessibleObject(object, &owner))) {
    report.line(id, L"window", owner == window ? L"same" : L"other");
  }
  object->Release();
  if (id != IDC_TEXT1 && id != IDC_TEXT2) return;
  // The selection as a screen reader takes it from an edit box, small offsets in one word.
  const auto selection = static_cast<DWORD>(SendMessageW(window, EM_GETSEL, 0, 0));
  report.line(id, L"selection",
              std::to_wstring(LOWORD(selection)) + L"," + std::to_wstring(HIWORD(selection)));
}

// Where the system caret stands, if in `window`: what a screen reader follows as the user
// moves through the text.
void readCaret(Report& report, HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return;
  const int id = GetDlgCtrlID(thread.hwndCaret);
  if (thread.hwndCaret == nullptr || GetParent(thread.hwndCaret) != window) return;
  report.line(id, L"caret",
              std::to_wstring(thread.rcCaret.left) + L"," + std::to_wstring(thread.rcCaret.top));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: accessible_reader.exe WINDOW OUTPUT\n");
    return 2;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[1], nullptr, 10)));
  if (!IsWindow(window)) {
    std::fwprintf(stderr, L"no window %ls\n", argv[1]);
    return 1;
  }
  std::FILE* file = _wfopen(argv[2], L"wb");
  if (file == nullptr) return 1;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Report report(file);
  readControl(report, 0, window);
  for (const int id : {IDC_TEXT1, IDC_TEXT2, IDC_COMMAND1, IDC_COMMAND2, IDC_COMMAND3, IDC_COMMAND4,
                       IDC_FRAME1, IDC_FRAME2}) {
    readControl(report, id, GetDlgItem(window, id));
  }
  readCaret(report, window);
  std::fclose(file);
  CoUninitialize();
  return 0;
}
