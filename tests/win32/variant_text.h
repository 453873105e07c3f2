#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace velorin::win32 {

// A property's value as the tests compare it: true or false, a number, a string, or numbers
// separated by commas (a rectangle: left, top, width, height).
inline std::wstring variantText(const VARIANT& value) {
  if (value.vt == (VT_ARRAY | VT_R8) && value.parray != nullptr) {
    LONG low = 0;
    LONG high = -1;
    SafeArrayGetLBound(value.parray, 1, &low);
    SafeArrayGetUBound(value.parray, 1, &high);
    std::wstring text;
    for (LONG i = low; i <= high; ++i) {
      double number = 0;
      SafeArrayGetElement(value.parray, &i, &number);
      if (!text.empty()) text += L",";
      text += std::to_wstring(static_cast<long long>(number));
    }
    return text;
  }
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
