// A UI Automation client in a process of its own, as Narrator and NVDA are: it asks for
// focus-changed events, finds the Velorin window of a process once it shows, reads its controls
// through ElementFromHandle, asks for the boxes' text events, and writes down what arrives.
//   uia_client.exe PROCESS OUTPUT STOP
// PROCESS is the id of the process whose window it reads, STOP the name of an event that ends
// it. OUTPUT gets one line per fact, in UTF-16, written as soon as it is known:
//   ready                          the focus handler is registered
//   prop <TAB> id <TAB> field <TAB> value     a control's property (id 0: the window)
//   registered                     the text handlers are registered: events may start
//   focus|textselection|textchanged <TAB> id     an event and its sender's control
//   error <TAB> what <TAB> code    a call that failed
#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/win32/automation_client_api.h"
#include "tests/win32/variant_text.h"
#include "window/win32/resource.h"

namespace {

using namespace velorin::win32::uia_client;

class Output {
 public:
  explicit Output(const wchar_t* path) : file_(_wfopen(path, L"wb")) {
    InitializeCriticalSection(&lock_);
  }
  ~Output() {
    if (file_ != nullptr) std::fclose(file_);
    DeleteCriticalSection(&lock_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool open() const { return file_ != nullptr; }

  // Events arrive on UI Automation's own threads: one line at a time, whole.
  void line(const std::wstring& text) {
    const std::wstring out = text + L"\n";
    EnterCriticalSection(&lock_);
    std::fwrite(out.data(), sizeof(wchar_t), out.size(), file_);
    std::fflush(file_);
    LeaveCriticalSection(&lock_);
  }

 private:
  std::FILE* file_;
  CRITICAL_SECTION lock_;
};

std::wstring code(HRESULT result) {
  return std::to_wstring(static_cast<unsigned long>(result));
}

std::wstring property(Element* element, int id) {
  VARIANT value{};
  const HRESULT result = element->GetCurrentPropertyValueEx(id, TRUE, &value);
  std::wstring text =
      SUCCEEDED(result) ? velorin::win32::variantText(value) : L"(failed " + code(result) + L")";
  VariantClear(&value);
  return text;
}

// The control behind an element, by its window: 0 for the window itself, -1 for none of it.
int controlOf(Element* element, HWND window) {
  VARIANT value{};
  int id = -1;
  if (SUCCEEDED(element->GetCurrentPropertyValueEx(kNativeWindowHandlePropertyId, TRUE, &value)) &&
      value.vt == VT_I4) {
    HWND handle = reinterpret_cast<HWND>(static_cast<INT_PTR>(value.lVal));
    if (handle == window) {
      id = 0;
    } else if (handle != nullptr && GetParent(handle) != nullptr && IsChild(window, handle)) {
      id = GetDlgCtrlID(handle);
    }
  }
  VariantClear(&value);
  return id;
}

std::wstring nameOf(Element* element) {
  BSTR name = nullptr;
  if (FAILED(element->get_CurrentName(&name)) || name == nullptr) return L"(no name)";
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

// Destroyed as itself, never through an interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Handlers final : public EventHandler, public FocusChangedEventHandler {
 public:
  explicit Handlers(Output& output) : output_(output) {}

  void watch(HWND window) { window_ = window; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIidEventHandler)) {
      *object = static_cast<EventHandler*>(this);
    } else if (IsEqualIID(iid, kIidFocusChangedEventHandler)) {
      *object = static_cast<FocusChangedEventHandler*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  // Lives on the stack of wmain, past every handler's removal.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE HandleAutomationEvent(Element* sender, int eventId) override {
    const wchar_t* kind = eventId == kTextSelectionChangedEventId ? L"textselection"
                          : eventId == kTextChangedEventId        ? L"textchanged"
                                                                  : L"event";
    report(kind, sender);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(Element* sender) override {
    report(L"focus", sender);
    return S_OK;
  }

 private:
  void report(const wchar_t* kind, Element* sender) {
    if (sender == nullptr) {
      output_.line(std::wstring(kind) + L"\t-1\t(no sender)");
      return;
    }
    // The sender by its window alone: each question is a call into the window's process.
    output_.line(std::wstring(kind) + L"\t" + std::to_wstring(controlOf(sender, window_)));
  }

  Output& output_;
  HWND volatile window_ = nullptr;
};
#pragma GCC diagnostic pop

struct Search {
  DWORD process;
  HWND found;
};

HWND velorinWindowOf(DWORD process) {
  Search search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM into) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(into);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t caption[16] = {};
        GetWindowTextW(window, caption, 16);
        if (owner != wanted->process || !IsWindowVisible(window) ||
            std::wcscmp(caption, L"Velorin") != 0) {
          return TRUE;
        }
        wanted->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void readControl(Automation* automation, Output& output, HWND window, int id, Element** kept) {
  Element* element = nullptr;
  const HRESULT found =
      automation->ElementFromHandle(id == 0 ? window : GetDlgItem(window, id), &element);
  const std::wstring prefix = L"prop\t" + std::to_wstring(id) + L"\t";
  if (FAILED(found) || element == nullptr) {
    output.line(L"error\tElementFromHandle " + std::to_wstring(id) + L"\t" + code(found));
    return;
  }
  int controlType = 0;
  const HRESULT typed = element->get_CurrentControlType(&controlType);
  output.line(prefix + L"controltype\t" +
              (SUCCEEDED(typed) ? std::to_wstring(controlType) : L"(failed " + code(typed) + L")"));
  output.line(prefix + L"name\t" + nameOf(element));
  struct Field {
    int property;
    const wchar_t* name;
  };
  for (const Field& field : {
           Field{UIA_AutomationIdPropertyId, L"automationid"},
           {UIA_HelpTextPropertyId, L"help"},
           {UIA_HasKeyboardFocusPropertyId, L"focused"},
           {UIA_IsKeyboardFocusablePropertyId, L"focusable"},
           {UIA_IsEnabledPropertyId, L"enabled"},
           {kClassNamePropertyId, L"classname"},
           {kBoundingRectanglePropertyId, L"bounds"},
       }) {
    output.line(prefix + field.name + L"\t" + property(element, field.property));
  }
  if (kept != nullptr) {
    *kept = element;
  } else {
    element->Release();
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fwprintf(stderr, L"usage: uia_client.exe PROCESS OUTPUT STOP\n");
    return 2;
  }
  const auto process = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  Output output(argv[2]);
  HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
  if (!output.open() || stop == nullptr) return 2;

  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  Automation* automation = nullptr;
  HRESULT created = CoCreateInstance(kClsidCUIAutomation8, nullptr, CLSCTX_INPROC_SERVER,
                                     kIidAutomation, reinterpret_cast<void**>(&automation));
  if (FAILED(created)) {
    created = CoCreateInstance(kClsidCUIAutomation, nullptr, CLSCTX_INPROC_SERVER, kIidAutomation,
                               reinterpret_cast<void**>(&automation));
  }
  if (FAILED(created) || automation == nullptr) {
    output.line(L"error\tCoCreateInstance\t" + code(created));
    return 1;
  }
  Handlers handlers(output);
  if (const HRESULT added = automation->AddFocusChangedEventHandler(nullptr, &handlers);
      FAILED(added)) {
    output.line(L"error\tAddFocusChangedEventHandler\t" + code(added));
  }
  output.line(L"ready");

  // The test shows its window once the client is ready: a minute at most, on a slow machine.
  HWND window = nullptr;
  for (int attempt = 0; attempt < 1200 && window == nullptr; ++attempt) {
    if (WaitForSingleObject(stop, 50) == WAIT_OBJECT_0) break;
    window = velorinWindowOf(process);
  }
  int status = 0;
  if (window == nullptr) {
    output.line(L"error\tno window\t0");
    status = 1;
  } else {
    handlers.watch(window);
    Element* boxes[2] = {};
    readControl(automation, output, window, IDC_TEXT1, &boxes[0]);
    readControl(automation, output, window, IDC_TEXT2, &boxes[1]);
    for (const int id :
         {0, IDC_COMMAND1, IDC_COMMAND3, IDC_COMMAND4, IDC_COMMAND2, IDC_FRAME1, IDC_FRAME2}) {
      readControl(automation, output, window, id, nullptr);
    }
    for (Element* box : boxes) {
      if (box == nullptr) continue;
      for (const int event : {kTextSelectionChangedEventId, kTextChangedEventId}) {
        const HRESULT added = automation->AddAutomationEventHandler(event, box, kTreeScopeElement,
                                                                    nullptr, &handlers);
        if (FAILED(added)) output.line(L"error\tAddAutomationEventHandler\t" + code(added));
      }
    }
    output.line(L"registered");
    WaitForSingleObject(stop, 120000);
    automation->RemoveAllEventHandlers();
    for (Element* box : boxes) {
      if (box != nullptr) box->Release();
    }
  }
  automation->Release();
  CloseHandle(stop);
  CoUninitialize();
  return status;
}
