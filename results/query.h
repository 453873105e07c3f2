#pragma once

#include <string>

#include "results/totals.h"
#include "window_ops/window_ops.h"

namespace velorin {

inline constexpr std::u16string_view kEmptyInputMessage = u"请先输入欲查询的汉字。";

// Converts the input box, puts its result line on top of the results box, updates the totals
// and the caption, and leaves the whole input selected with the focus in the input box.
void query(WindowOps& window, Totals& totals);

// Empties the results box. The totals, the caption and the last line's length stay.
void clear(WindowOps& window);

// Reset when the window is loaded: the two counts go back to 0; the last length stays.
void resetAtLoad(Totals& totals);

// "Velorin - 2次, 5个汉字".
std::u16string captionText(const Totals& totals);

}  // namespace velorin
