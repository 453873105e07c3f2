/*
 * Finds a window's dpi and derives its outer size and message font from a dpi. Each of the three
 * public functions looks up its per-dpi Windows call on first use, keeps the pointer in a static,
 * and takes an older route when the call is missing or fails. In those fallbacks screenDpi is
 * windowDpi's answer and the base messageFont scales from.
 */
#include "window/win32/dpi.h"

namespace velorin::win32 {

namespace {

// Looked up at run time: older Windows versions lack these, and the program still runs there.
template <typename Function>
Function user32(const char* name) {
  // Null when user32.dll lacks the name, so callers test the pointer first.
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

UINT screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Never 0: messageFont divides by it.
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT windowDpi(HWND window) {
  static const auto getDpiForWindow = user32<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  return screenDpi();
}

SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjustForDpi = user32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, client.cx, client.cy};
  if (adjustForDpi == nullptr || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  // The adjusted left and top go negative: a 300 wide client with 8 pixel borders gives -8 to 308,
  // so 316.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW messageFont(UINT dpi) {
  static const auto parametersForDpi =
      user32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (parametersForDpi != nullptr &&
      parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
    return metrics.lfMessageFont;
  }
  // A height of -12 on a 96 dpi screen becomes -18 for 144.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    // Given at the screen's dpi: scale it to the window's.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(screenDpi()));
    return metrics.lfMessageFont;
  }
  // Last resort when both queries fail: the stock font, whatever the dpi.
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(fallback), &fallback);
  return fallback;
}

}  // namespace velorin::win32
