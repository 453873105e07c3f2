#include "window/win32/cell_painter.h"

#include <algorithm>
#include <cmath>

#include "window/win32/font_measure.h"
#include "window/win32/shaped_cluster.h"

namespace velorin::win32 {

namespace {

int pixel(double x) {
  return static_cast<int>(std::lround(x));
}

}  // namespace

void CellPainter::drawSingles(HDC dc, int left, const Row& row) {
  if (units_.empty()) return;
  ExtTextOutW(dc, left, row.origin.y, ETO_CLIPPED, &row.clip, units_.data(),
              static_cast<UINT>(units_.size()), advances_.data());
  units_.clear();
  advances_.clear();
}

void CellPainter::drawCluster(HDC dc, const box::Cell& cell, int left, int right, const Row& row,
                              bool controlsAsSpaces) {
  const std::wstring shown = shownText(cell.text, controlsAsSpaces);
  if (drawShaped(dc, shown, left, row.origin.y, row.clip)) return;
  // Where Uniscribe cannot shape it, as GDI draws it: the cluster's advance on its last
  // unit, so that the units before it stay at its origin.
  std::vector<INT> advances(shown.size(), 0);
  advances.back() = right - left;
  ExtTextOutW(dc, left, row.origin.y, ETO_CLIPPED, &row.clip, shown.data(),
              static_cast<UINT>(shown.size()), advances.data());
}

void CellPainter::draw(HDC dc, std::span<const box::Cell> cells, const Row& row, bool showSelection,
                       bool controlsAsSpaces) {
  const COLORREF textColour = GetTextColor(dc);
  const int top = row.origin.y;
  // In runs of cells that look alike: one highlight, one colour, one underline each.
  for (std::size_t first = 0; first < cells.size();) {
    const bool selected = showSelection && cells[first].selected;
    const bool preedit = cells[first].preedit;
    std::size_t end = first;
    while (end < cells.size() && (showSelection && cells[end].selected) == selected &&
           cells[end].preedit == preedit)
      ++end;
    const int left = row.origin.x + pixel(cells[first].x);
    const int right = row.origin.x + pixel(cells[end - 1].x + cells[end - 1].width);
    if (selected) {
      const RECT highlight{left, top, right, top + row.height};
      FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
    int pending = left;  // where the waiting single units begin
    int x = left;
    for (std::size_t k = first; k < end; ++k) {
      const box::Cell& cell = cells[k];
      const int cellRight = row.origin.x + pixel(cell.x + cell.width);
      if (cell.text.size() == 1) {
        units_.push_back(shownUnit(cell.text[0], controlsAsSpaces));
        advances_.push_back(cellRight - x);
      } else {
        drawSingles(dc, pending, row);
        drawCluster(dc, cell, x, cellRight, row, controlsAsSpaces);
        pending = cellRight;
      }
      x = cellRight;
    }
    drawSingles(dc, pending, row);
    if (preedit) {  // what the input method composes is underlined, as it is everywhere
      const RECT underline{std::max(left, static_cast<int>(row.clip.left)), top + row.ascent + 1,
                           std::min(right, static_cast<int>(row.clip.right)), top + row.ascent + 2};
      FillRect(dc, &underline, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    first = end;
  }
  SetTextColor(dc, textColour);
}

}  // namespace velorin::win32
