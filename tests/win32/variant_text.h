#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace velorin::win32 {

// A property's value as the tests compare it: true or false, a number, a string.
inline std::wstring variantText(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR:
      return value.bstrVal != nullptr ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal))
                                      : L"";
    case VT_BOOL:
      return value.boolVal != VARIANT_FALSE ? L"true" : L"false";
    case VT_I4:
      return std::to_wstring(value.lVal);
    case VT_EMPTY:
      return L"(empty)";
    default:
      return L"(type " + std::to_wstring(value.vt) + L")";
  }
}

}  // namespace velorin::win32
