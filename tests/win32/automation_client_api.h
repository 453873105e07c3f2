#pragma once

#include <windows.h>

#include <ole2.h>
#include <uiautomationclient.h>

// What a UI Automation client needs and MinGW-w64's headers leave out: the CUIAutomation
// classes, IUIAutomation, IUIAutomationElement and the two event handlers, written from
// Microsoft's documentation of UIAutomationClient. Only the methods the readers call are
// named; the others keep their place in the table, which callers index, as unnamed slots.
namespace velorin::win32::uia_client {

inline constexpr GUID kClsidCUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
inline constexpr GUID kClsidCUIAutomation8 = {
    0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
inline constexpr GUID kIidAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
inline constexpr GUID kIidElement = {
    0xd22108aa, 0x8ac5, 0x49a5, {0x83, 0x7b, 0x37, 0xbb, 0xb3, 0xd7, 0x59, 0x1e}};
inline constexpr GUID kIidEventHandler = {
    0x146c3c17, 0xf12e, 0x4e22, {0x8c, 0x27, 0xf8, 0x94, 0xb9, 0xb7, 0x9c, 0x69}};
inline constexpr GUID kIidFocusChangedEventHandler = {
    0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};

inline constexpr int kAutomationFocusChangedEventId = 20005;
inline constexpr int kTextSelectionChangedEventId = 20014;
inline constexpr int kTextChangedEventId = 20015;
inline constexpr int kBoundingRectanglePropertyId = 30001;
inline constexpr int kClassNamePropertyId = 30012;
inline constexpr int kNativeWindowHandlePropertyId = 30020;
inline constexpr int kTreeScopeElement = 1;

// COM objects are destroyed by Release, never through a pointer to an interface, which
// therefore has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Slots whose methods the readers never call.
#define VELORIN_UIA_SLOT(n) virtual HRESULT STDMETHODCALLTYPE unused##n() = 0

struct Element : IUnknown {
  VELORIN_UIA_SLOT(0);  // SetFocus
  VELORIN_UIA_SLOT(1);  // GetRuntimeId
  VELORIN_UIA_SLOT(2);  // FindFirst
  VELORIN_UIA_SLOT(3);  // FindAll
  VELORIN_UIA_SLOT(4);  // FindFirstBuildCache
  VELORIN_UIA_SLOT(5);  // FindAllBuildCache
  VELORIN_UIA_SLOT(6);  // BuildUpdatedCache
  VELORIN_UIA_SLOT(7);  // GetCurrentPropertyValue
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int propertyId,
                                                              BOOL ignoreDefaultValue,
                                                              VARIANT* value) = 0;
  VELORIN_UIA_SLOT(9);   // GetCachedPropertyValue
  VELORIN_UIA_SLOT(10);  // GetCachedPropertyValueEx
  VELORIN_UIA_SLOT(11);  // GetCurrentPatternAs
  VELORIN_UIA_SLOT(12);  // GetCachedPatternAs
  VELORIN_UIA_SLOT(13);  // GetCurrentPattern
  VELORIN_UIA_SLOT(14);  // GetCachedPattern
  VELORIN_UIA_SLOT(15);  // GetCachedParent
  VELORIN_UIA_SLOT(16);  // GetCachedChildren
  VELORIN_UIA_SLOT(17);  // get_CurrentProcessId
  virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* controlType) = 0;
  VELORIN_UIA_SLOT(19);  // get_CurrentLocalizedControlType
  virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* name) = 0;
};

struct EventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandleAutomationEvent(Element* sender, int eventId) = 0;
};

struct FocusChangedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(Element* sender) = 0;
};

struct Automation : IUnknown {
  VELORIN_UIA_SLOT(0);  // CompareElements
  VELORIN_UIA_SLOT(1);  // CompareRuntimeIds
  VELORIN_UIA_SLOT(2);  // GetRootElement
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, Element** element) = 0;
  VELORIN_UIA_SLOT(4);   // ElementFromPoint
  VELORIN_UIA_SLOT(5);   // GetFocusedElement
  VELORIN_UIA_SLOT(6);   // GetRootElementBuildCache
  VELORIN_UIA_SLOT(7);   // ElementFromHandleBuildCache
  VELORIN_UIA_SLOT(8);   // ElementFromPointBuildCache
  VELORIN_UIA_SLOT(9);   // GetFocusedElementBuildCache
  VELORIN_UIA_SLOT(10);  // CreateTreeWalker
  VELORIN_UIA_SLOT(11);  // get_ControlViewWalker
  VELORIN_UIA_SLOT(12);  // get_ContentViewWalker
  VELORIN_UIA_SLOT(13);  // get_RawViewWalker
  VELORIN_UIA_SLOT(14);  // get_RawViewCondition
  VELORIN_UIA_SLOT(15);  // get_ControlViewCondition
  VELORIN_UIA_SLOT(16);  // get_ContentViewCondition
  VELORIN_UIA_SLOT(17);  // CreateCacheRequest
  VELORIN_UIA_SLOT(18);  // CreateTrueCondition
  VELORIN_UIA_SLOT(19);  // CreateFalseCondition
  VELORIN_UIA_SLOT(20);  // CreatePropertyCondition
  VELORIN_UIA_SLOT(21);  // CreatePropertyConditionEx
  VELORIN_UIA_SLOT(22);  // CreateAndCondition
  VELORIN_UIA_SLOT(23);  // CreateAndConditionFromArray
  VELORIN_UIA_SLOT(24);  // CreateAndConditionFromNativeArray
  VELORIN_UIA_SLOT(25);  // CreateOrCondition
  VELORIN_UIA_SLOT(26);  // CreateOrConditionFromArray
  VELORIN_UIA_SLOT(27);  // CreateOrConditionFromNativeArray
  VELORIN_UIA_SLOT(28);  // CreateNotCondition
  virtual HRESULT STDMETHODCALLTYPE AddAutomationEventHandler(int eventId, Element* element,
                                                              int scope, IUnknown* cacheRequest,
                                                              EventHandler* handler) = 0;
  VELORIN_UIA_SLOT(30);  // RemoveAutomationEventHandler
  VELORIN_UIA_SLOT(31);  // AddPropertyChangedEventHandlerNativeArray
  VELORIN_UIA_SLOT(32);  // AddPropertyChangedEventHandler
  VELORIN_UIA_SLOT(33);  // RemovePropertyChangedEventHandler
  VELORIN_UIA_SLOT(34);  // AddStructureChangedEventHandler
  VELORIN_UIA_SLOT(35);  // RemoveStructureChangedEventHandler
  virtual HRESULT STDMETHODCALLTYPE
  AddFocusChangedEventHandler(IUnknown* cacheRequest, FocusChangedEventHandler* handler) = 0;
  VELORIN_UIA_SLOT(37);  // RemoveFocusChangedEventHandler
  virtual HRESULT STDMETHODCALLTYPE RemoveAllEventHandlers() = 0;
};

#undef VELORIN_UIA_SLOT
#pragma GCC diagnostic pop

}  // namespace velorin::win32::uia_client
