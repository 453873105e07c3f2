#pragma once

#include <windows.h>

#include <cstdlib>

// Which Wine the tests run under, where the two Wines differ: its major version, or 0 on
// Windows itself. Wine names itself through an export of its ntdll that Windows lacks.
namespace velorin::win32 {

inline int wineMajorVersion() {
  using WineGetVersion = const char*(CDECL*)();
  const auto get = reinterpret_cast<WineGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  return get != nullptr ? std::atoi(get()) : 0;
}

}  // namespace velorin::win32
