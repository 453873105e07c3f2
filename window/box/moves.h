#pragma once

namespace velorin::box {

// The caret moves of both boxes. A one-line box has no rows: it takes Home and End for the
// row's ends and the text's, and leaves the moves between rows unbound.
enum class Move {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,  // Up, Down and the page moves keep the column where the caret began them
  Down,
  PageUp,
  PageDown,
  Home,    // the start of the caret's row
  End,     // the end of the caret's row
  Top,     // Ctrl+Home
  Bottom,  // Ctrl+End
  RowStart = Home,
  RowEnd = End,
};

}  // namespace velorin::box
