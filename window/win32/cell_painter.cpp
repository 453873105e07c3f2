#include "window/win32/cell_painter.h"

#include <algorithm>
#include <cmath>

#include "window/win32/font_measure.h"
#include "window/win32/shaped_cluster.h"
#include "window/win32/shaped_text.h"

namespace velorin::win32 {

namespace {

int pixel(double x) {
  return static_cast<int>(std::lround(x));
}

// The part of `clip` between `left` and `right`.
RECT between(const RECT& clip, int left, int right) {
  return {std::max(left, static_cast<int>(clip.left)), clip.top,
          std::min(right, static_cast<int>(clip.right)), clip.bottom};
}

// An input method's underline under [left, right), below the baseline: dashes and dots as
// short strokes with gaps, a thick one two pixels deep.
void underline(HDC dc, int left, int right, int y, box::PreeditFormat::Underline style,
               HBRUSH brush) {
  using Underline = box::PreeditFormat::Underline;
  if (style == Underline::None || right <= left) return;
  const int depth = style == Underline::Thick ? 2 : 1;
  const int stroke = style == Underline::Dash ? 3 : style == Underline::Dot ? 1 : right - left;
  const int gap = style == Underline::Dash ? 2 : style == Underline::Dot ? 1 : 0;
  for (int x = left; x < right; x += stroke + gap) {
    const RECT line{x, y, std::min(right, x + stroke), y + depth};
    FillRect(dc, &line, brush);
  }
}

// A character of the segment the input method is converting: shown in the selection's colours.
bool converting(const box::Cell& cell, std::span<const box::PreeditFormat> formats) {
  if (!cell.preedit) return false;
  return std::any_of(formats.begin(), formats.end(), [&cell](const box::PreeditFormat& format) {
    return format.highlighted && cell.inRun >= format.start &&
           cell.inRun < format.start + format.length;
  });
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

std::size_t CellPainter::drawRun(HDC dc, std::span<const box::Cell> cells, std::size_t first,
                                 const Row& row, bool showSelection,
                                 std::span<const box::PreeditFormat> preeditFormats) {
  const box::Cell& head = cells[first];
  const auto* run = static_cast<const ShapedText*>(head.run);
  const int left = row.origin.x + pixel(head.runX);
  const COLORREF textColour = GetTextColor(dc);
  std::size_t end = first;
  while (end < cells.size() && cells[end].run == head.run) ++end;
  run->draw(dc, left, row.origin.y, row.clip);
  // The selected characters once more in the highlight's colours, each within its own
  // highlight: a run's characters need not lie side by side, nor its glyphs within one cell.
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  for (std::size_t k = first; k < end; ++k) {
    const box::Cell& cell = cells[k];
    if (!(showSelection && cell.selected) && !converting(cell, preeditFormats)) continue;
    const double x = row.origin.x + cell.x;
    const RECT inside = between(row.clip, static_cast<int>(std::floor(x)),
                                static_cast<int>(std::ceil(x + cell.width)));
    if (inside.left < inside.right) run->draw(dc, left, row.origin.y, inside);
  }
  SetTextColor(dc, textColour);
  if (!head.preedit) return end;
  // The input method's look for each part of what it composes.
  for (const box::PreeditFormat& format : preeditFormats) {
    for (std::size_t k = first; k < end; ++k) {
      const box::Cell& cell = cells[k];
      if (cell.inRun < format.start || cell.inRun >= format.start + format.length) continue;
      const double x = row.origin.x + cell.x;
      const RECT under = between(row.clip, pixel(x), pixel(x + cell.width));
      underline(dc, under.left, under.right, row.origin.y + row.ascent + 1, format.underline,
                GetSysColorBrush(format.highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
  }
  return end;
}

void CellPainter::highlightRun(HDC dc, std::span<const box::Cell> cells, const Row& row,
                               bool showSelection,
                               std::span<const box::PreeditFormat> preeditFormats) {
  for (const box::Cell& cell : cells) {
    if (cell.run == nullptr) continue;
    if (!(showSelection && cell.selected) && !converting(cell, preeditFormats)) continue;
    // Whole pixels outward, as Uniscribe's own highlight of what it shaped.
    const double x = row.origin.x + cell.x;
    const RECT box{static_cast<int>(std::floor(x)), row.origin.y,
                   static_cast<int>(std::ceil(x + cell.width)), row.origin.y + row.height};
    FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
}

void CellPainter::draw(HDC dc, std::span<const box::Cell> cells, const Row& row, bool showSelection,
                       bool controlsAsSpaces, std::span<const box::PreeditFormat> preeditFormats) {
  const COLORREF textColour = GetTextColor(dc);
  const int top = row.origin.y;
  highlightRun(dc, cells, row, showSelection, preeditFormats);
  bool runs = false;
  // In runs of cells that look alike: one highlight, one colour, one underline each. A cell
  // of a shaped run is drawn with its run, after the rest.
  for (std::size_t first = 0; first < cells.size();) {
    if (cells[first].run != nullptr) {
      runs = true;
      ++first;
      continue;
    }
    const bool selected = showSelection && cells[first].selected;
    const bool preedit = cells[first].preedit;
    std::size_t end = first;
    while (end < cells.size() && cells[end].run == nullptr &&
           (showSelection && cells[end].selected) == selected && cells[end].preedit == preedit)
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
      const RECT under = between(row.clip, left, right);
      underline(dc, under.left, under.right, top + row.ascent + 1,
                box::PreeditFormat::Underline::Solid,
                GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    first = end;
  }
  SetTextColor(dc, textColour);
  for (std::size_t i = 0; runs && i < cells.size();) {
    i = cells[i].run != nullptr ? drawRun(dc, cells, i, row, showSelection, preeditFormats) : i + 1;
  }
}

}  // namespace velorin::win32
