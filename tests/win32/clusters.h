#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cluster_cases.h"
#include "window/win32/wide.h"

// Characters of several code points, and what a box draws of them.
namespace velorin::win32 {

// Every character of several code points, the one only Uniscribe knows among them.
inline std::vector<std::wstring> clusterCases() {
  std::vector<std::wstring> cases;
  for (const std::u16string& cluster : testing::kClusters) cases.push_back(toWide(cluster));
  cases.push_back(toWide(testing::kEngineCluster));
  return cases;
}

// What a box draws, as it draws it: ink in its client area, and none beyond the character's
// cell [left, right) but the frame at the edges. A second half of a pair drawn alone lands
// right of the cell.
inline void expectInkOnlyWithin(HWND box, int left, int right) {
  RECT client{};
  GetClientRect(box, &client);
  HDC screen = GetDC(box);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF background = GetPixel(dc, 1, 1);
  bool inside = false;
  for (int x = 0; x < client.right - 3; ++x) {
    bool inked = false;
    for (int y = 1; y < client.bottom - 1 && !inked; ++y) inked = GetPixel(dc, x, y) != background;
    if (!inked) continue;
    if (x >= left && x < right) inside = true;
    if (x > right + 1) {
      ADD_FAILURE() << "ink at x " << x << ", right of the cell [" << left << ", " << right << ")";
      break;
    }
  }
  EXPECT_TRUE(inside) << "the character is drawn";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(box, screen);
}

}  // namespace velorin::win32
