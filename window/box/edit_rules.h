#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "window/box/host.h"
#include "window/box/selection.h"

namespace velorin::box {

class Editor;

// The selection an edit box's EM_SETSEL asks for, the same in both boxes: the anchor at
// `start` and the caret at `end`, so that the caret may stand before the anchor; -1 as the
// end means the end of the text, and anything past the end stops there. A start of -1 asks
// for no selection and leaves the caret where it is: nothing.
std::optional<Selection> requestedSelection(long start, long end, std::size_t size);

// The messages other programs, input methods and the system send an edit box, in the box's
// own terms: a front end unpacks its platform's message into a Request, hands it to answer()
// and packs the Reply. What each one does and answers is decided here, once for both boxes,
// so that a box answers the same whoever sends it.
enum class Message {
  GetText,           // Reply::text: at most `count` units
  GetTextLength,     // value
  GetSelection,      // Reply::selection; value: both ends in a word each, -1 past 0xFFFF
  SetSelection,      // first, second: EM_SETSEL's start and end
  SetText,           // text; the caret before it, as an edit box puts it
  ReplaceSelection,  // text; first: whether it can be undone
  GetLine,           // first: the line; count: the buffer's room; Reply::text, value the count
  GetLineCount,
  LineIndex,         // first: the line, -1 the caret's
  LineLength,        // first: an offset, -1 the unselected units of the selected lines
  LineFromChar,      // first: an offset, -1 the selection's start
  PositionFromChar,  // first: an offset; Reply::point, nothing past the end of a line box
  CharFromPosition,  // point; value: the offset, Reply::line its line
  FirstVisibleLine,
  ScrollCaret,
  LineScroll,      // second: lines down
  Scroll,          // first: a ScrollRequest; value: MAKELONG(lines scrolled, TRUE)
  VerticalScroll,  // first: a ScrollRequest; second: the message's 16-bit position;
                   // barPosition: the bar's own, 32 bits, when it has one
  Wheel,           // first: the delta; second: lines a notch, -1 a page
  GetThumb,
  SetLimit,  // first: the most units the user may put in, 0 no limit
  GetLimit,
  GetModify,
  SetModify,    // first: the flag
  SetReadOnly,  // first: the flag; value TRUE when the box is now as asked
  CanUndo,
  Undo,
  EmptyUndoBuffer,
  Cut,
  Copy,
  Paste,
  Clear,
  Character,   // first: a UTF-16 unit, as WM_CHAR and WM_IME_CHAR bring it
  GetMargins,  // value: MAKELONG(left, right)
  SetMargins,  // first: which (kLeftMargin, kRightMargin, kMarginsFromFont); second:
               // MAKELONG(left, right)
  GetRect,     // Reply::rect, in the text area's terms
};

// The ways a scroll bar or a program asks the results box to scroll.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb, Other };

inline constexpr long kLeftMargin = 1;
inline constexpr long kRightMargin = 2;
inline constexpr long kMarginsFromFont = 0xFFFF;

struct Request {
  Message message;
  long first = 0;
  long second = 0;
  std::u16string_view text = {};
  std::size_t count = 0;
  Point point = {};
  std::optional<long> barPosition = std::nullopt;
};

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct Reply {
  long value = 0;
  std::u16string text = {};
  Selection selection = {};
  std::optional<Point> point = std::nullopt;
  std::size_t line = 0;
  Rect rect = {};
};

// What the box does with the message and what it answers.
Reply answer(Editor& box, const Request& request);

// The control characters a program (or Windows' TranslateMessage, from Ctrl+letters) sends
// as typed text, and what an edit box does with each; nothing for those it passes over.
enum class ControlAction { EraseBefore, Copy, Paste, Cut, Undo };
std::optional<ControlAction> controlAction(char16_t unit);

// A fine-grained wheel sends less than a notch at a time: what is left over adds up until it
// makes a row, and is dropped when the wheel turns the other way.
class WheelSteps {
 public:
  // Rows to scroll down (negative: up) for a turn of `delta`, 120 a notch, `perNotch` rows.
  long rowsFor(long delta, long perNotch);

 private:
  long remainder_ = 0;
};

// The position a thumb message asks for: the bar's own 32 bits when they agree with the
// message's 16 (the user drags the thumb of a long log), else the message's (a program sent it).
long thumbPosition(long messagePosition, std::optional<long> barPosition);

}  // namespace velorin::box
