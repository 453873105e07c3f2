/*
 * Forwards calls to UI Automation through function pointers found by name at run time. core loads
 * the library once, find looks a name up in it, and the wrappers call what was found or give a
 * fallback answer. Apart from canRaiseNotification, the wrappers keep their pointer in a local
 * static, so the lookup happens on the first call and its result, null included, stands for the
 * rest of the process.
 */
#include "window/win32/uia/core.h"

#include <string>

namespace velorin::win32::uia {

namespace {

// From the system directory only, never from beside the program or the working directory.
HMODULE core() {
  // Initialised once, even when threads race to the first call, and a failed load is remembered
  // too. The module is never freed, because the wrappers keep pointers into it.
  static const HMODULE module = [] {
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    // When the buffer is too small the function returns the size it needs and writes no usable
    // path, so a length of MAX_PATH or more counts as failure.
    if (length == 0 || length >= MAX_PATH) return static_cast<HMODULE>(nullptr);
    const std::wstring path = std::wstring(directory, length) + L"\\uiautomationcore.dll";
    return LoadLibraryW(path.c_str());
  }();
  return module;
}

// `Function` is the function type itself, such as the aliases below, not a pointer to it. Null
// means that the library or the name is absent, and callers must test for it.
template <typename Function>
Function* find(const char* name) {
  HMODULE module = core();
  if (module == nullptr) return nullptr;
  // The documented signature; GetProcAddress knows only that it is a function.
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using ReturnRawElementProvider = LRESULT WINAPI(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using HostProviderFromHwnd = HRESULT WINAPI(HWND, IRawElementProviderSimple**);
using ClientsAreListening = BOOL WINAPI();
using RaiseAutomationEvent = HRESULT WINAPI(IRawElementProviderSimple*, EVENTID);
using RaisePropertyChangedEvent = HRESULT WINAPI(IRawElementProviderSimple*, PROPERTYID, VARIANT,
                                                 VARIANT);
using RaiseNotificationEvent = HRESULT WINAPI(IRawElementProviderSimple*, NotificationKind,
                                              NotificationProcessing, BSTR, BSTR);
using GetReservedNotSupportedValue = HRESULT WINAPI(IUnknown**);

}  // namespace

LRESULT returnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                 IRawElementProviderSimple* provider) {
  static auto* const function = find<ReturnRawElementProvider>("UiaReturnRawElementProvider");
  return function != nullptr ? function(window, wParam, lParam, provider) : 0;
}

HRESULT hostProviderFromHwnd(HWND window, IRawElementProviderSimple** out) {
  static auto* const function = find<HostProviderFromHwnd>("UiaHostProviderFromHwnd");
  // Cleared before the call, so a caller that gets E_NOTIMPL still reads null and not a stray
  // pointer.
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return function != nullptr ? function(window, out) : E_NOTIMPL;
}

// BoxAutomation asks this before it builds an event's values, which spares a copy of the text when
// nobody would receive it.
bool clientsAreListening() {
  static auto* const function = find<ClientsAreListening>("UiaClientsAreListening");
  return function != nullptr && function() != FALSE;
}

HRESULT raiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID event) {
  static auto* const function = find<RaiseAutomationEvent>("UiaRaiseAutomationEvent");
  return function != nullptr ? function(provider, event) : E_NOTIMPL;
}

// The values go by value but what they point to stays the caller's: BoxAutomation::textChanged
// clears its string after this returns.
HRESULT raisePropertyChangedEvent(IRawElementProviderSimple* provider, PROPERTYID property,
                                  VARIANT oldValue, VARIANT newValue) {
  static auto* const function =
      find<RaisePropertyChangedEvent>("UiaRaiseAutomationPropertyChangedEvent");
  return function != nullptr ? function(provider, property, oldValue, newValue) : E_NOTIMPL;
}

// Looks the function up without calling it, so that announceNow can stop before it allocates its
// strings.
bool canRaiseNotification() {
  return find<RaiseNotificationEvent>("UiaRaiseNotificationEvent") != nullptr;
}

// Both strings remain the caller's to free, as announceNow does right after the call.
HRESULT raiseNotification(IRawElementProviderSimple* provider, NotificationKind kind,
                          NotificationProcessing processing, BSTR text, BSTR activityId) {
  static auto* const function = find<RaiseNotificationEvent>("UiaRaiseNotificationEvent");
  return function != nullptr ? function(provider, kind, processing, text, activityId) : E_NOTIMPL;
}

HRESULT notSupportedValue(IUnknown** out) {
  static auto* const function =
      find<GetReservedNotSupportedValue>("UiaGetReservedNotSupportedValue");
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return function != nullptr ? function(out) : E_NOTIMPL;
}

}  // namespace velorin::win32::uia
