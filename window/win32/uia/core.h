#pragma once

#include <windows.h>

#include "window/win32/uia/automation_api.h"

// UI Automation's own functions, looked up in the system's uiautomationcore.dll when first
// needed rather than imported: MinGW-w64 has no import library for it, and one of them,
// UiaRaiseNotificationEvent, is missing on Windows 7 and 8.1 and under Wine 8, where a
// program that imported it would abort on its first call. Each answers as the function does
// where it is absent: no provider, nobody listening, E_NOTIMPL.
namespace velorin::win32::uia {

LRESULT returnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                 IRawElementProviderSimple* provider);
HRESULT hostProviderFromHwnd(HWND window, IRawElementProviderSimple** out);
bool clientsAreListening();
HRESULT raiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID event);
HRESULT raisePropertyChangedEvent(IRawElementProviderSimple* provider, PROPERTYID property,
                                  VARIANT oldValue, VARIANT newValue);
// E_NOTIMPL where this Windows cannot announce (before Windows 10 1709, and under Wine).
HRESULT raiseNotification(IRawElementProviderSimple* provider, NotificationKind kind,
                          NotificationProcessing processing, BSTR text, BSTR activityId);
bool canRaiseNotification();
// The value that says "this attribute is not supported", a reference for the caller.
HRESULT notSupportedValue(IUnknown** out);

}  // namespace velorin::win32::uia
