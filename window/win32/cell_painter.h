#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "window/box/cell.h"

namespace velorin::win32 {

// Draws a box's characters, each at the x its model gave it, so that what is drawn and where
// the caret, the hit tests and the wrapping put things agree. Single units go as one
// ExtTextOutW for each run of cells that look alike, with the model's advances; a cluster of
// several units is shaped by Uniscribe, as it was measured, and drawn whole at its cell.
class CellPainter {
 public:
  struct Row {
    POINT origin;  // the top left of the row, in the DC
    int height;
    int ascent;  // where the preedit's underline goes below
    RECT clip;   // the text area: nothing is drawn outside it
  };

  // One row's cells in the DC's font and text colour, the selection in the system's
  // highlight where `showSelection`; `controlsAsSpaces` as the font's measure has it.
  void draw(HDC dc, std::span<const box::Cell> cells, const Row& row, bool showSelection,
            bool controlsAsSpaces);

 private:
  void drawSingles(HDC dc, int left, const Row& row);
  void drawCluster(HDC dc, const box::Cell& cell, int left, int right, const Row& row,
                   bool controlsAsSpaces);

  // Single units waiting to be drawn in one call, with their advances.
  std::wstring units_;
  std::vector<INT> advances_;
};

}  // namespace velorin::win32
