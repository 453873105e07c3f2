#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// What a window shows, read back pixel by pixel, for the tests that check what is drawn.
namespace velorin::win32 {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colours;  // row by row from the top

  COLORREF at(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

namespace detail {

// Draws into a bitmap of `width` by `height` by `drawInto`, then reads it back.
template <typename Draw>
Pixels captured(HWND window, int width, int height, Draw drawInto) {
  Pixels pixels{width, height, {}};
  HDC screen = GetDC(window);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  drawInto(dc);
  SelectObject(dc, old);
  // In one read: a pixel at a time costs seconds for a whole window.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bgr(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bgr.data(), &format, DIB_RGB_COLORS);
  pixels.colours.reserve(bgr.size());
  for (const DWORD pixel : bgr) {
    pixels.colours.push_back(RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)));
  }
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(window, screen);
  return pixels;
}

}  // namespace detail

// The client area as the window paints it when asked to print itself.
inline Pixels clientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return detail::captured(window, client.right, client.bottom, [window](HDC dc) {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
}

// The whole window as it stands on screen now, its frame and its children included.
inline Pixels windowPixels(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return detail::captured(
      window, outer.right - outer.left, outer.bottom - outer.top, [window, &outer](HDC dc) {
        HDC source = GetWindowDC(window);
        BitBlt(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top, source, 0, 0, SRCCOPY);
        ReleaseDC(window, source);
      });
}

// The columns [first, last] where anything but `background` is drawn between `top` and
// `bottom` and left of `right`; nothing where all of it is background.
inline std::optional<std::pair<int, int>> inkedColumns(const Pixels& pixels, COLORREF background,
                                                       int top, int bottom, int right) {
  std::optional<std::pair<int, int>> found;
  for (int x = 0; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (pixels.at(x, y) == background) continue;
      if (!found) found = std::pair{x, x};
      found->second = x;
      break;
    }
  }
  return found;
}

// Whether anything but `background` is drawn in the columns [left, right), away from the top
// and bottom rows, where a frame may be.
inline bool inkedBetween(const Pixels& pixels, COLORREF background, int left, int right) {
  for (int x = std::max(0, left); x < std::min(right, pixels.width); ++x) {
    for (int y = 1; y + 1 < pixels.height; ++y) {
      if (pixels.at(x, y) != background) return true;
    }
  }
  return false;
}

inline std::size_t countOf(const Pixels& pixels, COLORREF colour) {
  std::size_t count = 0;
  for (const COLORREF c : pixels.colours)
    if (c == colour) ++count;
  return count;
}

}  // namespace velorin::win32
