#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "window/win32/uia/automation_api.h"

// What the boxes raise for UI Automation, seen where the system receives it: while one of these
// lives, this process's uiautomationcore.dll answers that a client listens and records every
// event, property change and notification raised into it instead of passing them on. Under
// Wine no client hears notifications and Wine 8 says none ever listens, so the events are
// caught at the functions the program calls, patched in memory to jump here, and put back after.
namespace velorin::win32 {

class RaisedEvents {
 public:
  struct Raised {
    IRawElementProviderSimple* sender;
    int id;             // the event's, the property's, or 0 for a notification
    std::wstring text;  // a notification's words
  };

  RaisedEvents() {
    active_ = this;
    // The program's own: the one in the system directory.
    wchar_t directory[MAX_PATH] = {};
    GetSystemDirectoryW(directory, MAX_PATH);
    HMODULE core = LoadLibraryW((std::wstring(directory) + L"\\uiautomationcore.dll").c_str());
    patch(core, "UiaClientsAreListening", reinterpret_cast<void*>(&listening));
    patch(core, "UiaRaiseAutomationEvent", reinterpret_cast<void*>(&event));
    patch(core, "UiaRaiseAutomationPropertyChangedEvent", reinterpret_cast<void*>(&property));
    patch(core, "UiaRaiseNotificationEvent", reinterpret_cast<void*>(&notification));
  }
  ~RaisedEvents() {
    for (Patch& each : patches_) write(each.at, each.before);
    active_ = nullptr;
  }
  RaisedEvents(const RaisedEvents&) = delete;
  RaisedEvents& operator=(const RaisedEvents&) = delete;

  // Whether every function was found and patched; a Windows without the notification lacks
  // that one alone.
  bool patched(const char* name) const {
    for (const Patch& each : patches_) {
      if (each.name == name) return true;
    }
    return false;
  }
  bool saw(IRawElementProviderSimple* sender, int id) const {
    for (const Raised& each : raised_) {
      if (each.sender == sender && each.id == id) return true;
    }
    return false;
  }
  std::vector<std::wstring> notifications() const {
    std::vector<std::wstring> said;
    for (const Raised& each : raised_) {
      if (each.id == 0) said.push_back(each.text);
    }
    return said;
  }

 private:
  // mov rax, target; jmp rax: 12 bytes over the function's first.
  using Code = unsigned char[12];
  struct Patch {
    std::string name;
    unsigned char* at;
    Code before;
  };

  static void write(unsigned char* at, const Code& code) {
    DWORD was = 0;
    VirtualProtect(at, sizeof(Code), PAGE_EXECUTE_READWRITE, &was);
    std::memcpy(at, code, sizeof(Code));
    VirtualProtect(at, sizeof(Code), was, &was);
    FlushInstructionCache(GetCurrentProcess(), at, sizeof(Code));
  }

  void patch(HMODULE module, const char* name, void* target) {
    if (module == nullptr) return;
    auto* at = reinterpret_cast<unsigned char*>(GetProcAddress(module, name));
    if (at == nullptr) return;
    Patch made{name, at, {}};
    std::memcpy(made.before, at, sizeof(Code));
    Code jump = {0x48, 0xB8};
    const auto address = reinterpret_cast<UINT_PTR>(target);
    std::memcpy(jump + 2, &address, sizeof(address));
    jump[10] = 0xFF;
    jump[11] = 0xE0;
    write(at, jump);
    patches_.push_back(made);
  }

  static BOOL WINAPI listening() { return TRUE; }
  static HRESULT WINAPI event(IRawElementProviderSimple* sender, EVENTID id) {
    if (active_ != nullptr) active_->raised_.push_back({sender, id, {}});
    return S_OK;
  }
  static HRESULT WINAPI property(IRawElementProviderSimple* sender, PROPERTYID id, VARIANT,
                                 VARIANT) {
    if (active_ != nullptr) active_->raised_.push_back({sender, id, {}});
    return S_OK;
  }
  static HRESULT WINAPI notification(IRawElementProviderSimple* sender, uia::NotificationKind,
                                     uia::NotificationProcessing, BSTR text, BSTR) {
    if (active_ != nullptr) {
      active_->raised_.push_back({sender, 0, text != nullptr ? std::wstring(text) : L""});
    }
    return S_OK;
  }

  static inline RaisedEvents* active_ = nullptr;
  std::vector<Patch> patches_;
  std::vector<Raised> raised_;
};

}  // namespace velorin::win32
