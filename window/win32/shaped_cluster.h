#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace velorin::win32 {

// Uniscribe's layout of one cluster (a pair beyond the basic plane, a letter with its marks,
// an emoji sequence) in the font selected into a DC, with the fonts Windows links to it for
// what it lacks, as an edit box draws it: what a box measures it as is what it draws.
// Nothing where Uniscribe cannot lay it out.
std::optional<int> shapedWidth(HDC dc, std::wstring_view cluster);
// Draws `cluster` so laid out, its top left at (x, y), within `clip`, in the DC's text colour;
// false where nothing could be drawn.
bool drawShaped(HDC dc, std::wstring_view cluster, int x, int y, const RECT& clip);

}  // namespace velorin::win32
