/*
 * Answers the messages that other programs and the system send to an edit box, working purely
 * through the Editor interface, so both kinds of box share one set of answers. answer() takes a
 * Request, switches on its message, and fills only the Reply fields that message uses; the rest
 * keep their zero or empty defaults. Small helpers turn signed message numbers into offsets, pack
 * two 16-bit halves into one long, and route scrolls and typed control characters. Nothing is
 * stored here between messages except the leftover in a WheelSteps, which its owner must keep from
 * one turn to the next.
 */
#include "window/box/edit_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "window/box/editor.h"

namespace velorin::box {

// The order of the two ends is kept, not sorted. With a size of 10, (2, -1) gives anchor 2 and
// caret 10, and (5, 2) gives anchor 5 and caret 2.
std::optional<Selection> requestedSelection(long start, long end, std::size_t size) {
  if (start < 0) return std::nullopt;
  // Any negative offset means the end of the text, but only the end argument can bring one here,
  // since a negative start has already returned.
  const auto clamp = [size](long offset) {
    return offset < 0 ? size : std::min(static_cast<std::size_t>(offset), size);
  };
  return Selection{clamp(start), clamp(end)};
}

// These units must be recognised before plain typing is considered, because typeByMessage drops
// every other unit below 0x20.
std::optional<ControlAction> controlAction(char16_t unit) {
  switch (unit) {
    case 0x08:
      return ControlAction::EraseBefore;
    case 0x03:  // ^C
      return ControlAction::Copy;
    case 0x16:  // ^V
      return ControlAction::Paste;
    case 0x18:  // ^X
      return ControlAction::Cut;
    case 0x1A:  // ^Z
      return ControlAction::Undo;
    default:
      return std::nullopt;
  }
}

// With 3 rows a notch, turns of 30 leave 30, then reach 60 and give one row, keeping 20; four such
// turns give the same 3 rows as one turn of 120.
long WheelSteps::rowsFor(long delta, long perNotch) {
  constexpr long kNotch = 120;
  if (perNotch <= 0 || delta == 0) return 0;
  // A zero remainder counts as positive here, so a first negative turn merely resets zero to zero.
  if ((delta < 0) != (remainder_ < 0)) remainder_ = 0;
  remainder_ += delta;
  // Multiplying before dividing lets a part of a notch yield a row: 40 * 3 / 120 is 1, where 40 /
  // 120 would be 0.
  const long rows = remainder_ * perNotch / kNotch;
  // Takes off only the delta those rows used up, so the rest counts towards the next turn.
  remainder_ -= rows * kNotch / perNotch;
  // A wheel turned up (a positive delta) scrolls towards the top.
  return -rows;
}

// A bar at 70000 has 4464 in its low 16 bits, so a message saying 4464 gives 70000, while one
// saying 10 gives 10.
long thumbPosition(long messagePosition, std::optional<long> barPosition) {
  if (barPosition && *barPosition >= 0 && (*barPosition & 0xFFFF) == (messagePosition & 0xFFFF))
    return *barPosition;
  return messagePosition & 0xFFFF;
}

namespace {

constexpr long kTrue = 1;

// Sizes beyond what a long holds stop at LONG_MAX instead of turning negative.
long toLong(std::size_t value) {
  return static_cast<long>(std::min<std::size_t>(value, LONG_MAX));
}

// Each half is cut to 16 bits as unsigned, so a negative low half cannot spill into the high one:
// (-3, 1) packs to 0x1FFFD, and the reader must sign-extend the low word to get -3 back.
long makeLong(long low, long high) {
  return static_cast<long>((static_cast<unsigned long>(low) & 0xFFFF) |
                           ((static_cast<unsigned long>(high) & 0xFFFF) << 16));
}

// The fallback is returned as given, so it must already lie within the text.
std::size_t offsetOr(long requested, std::size_t fallback, std::size_t size) {
  return requested < 0 ? fallback : std::min(static_cast<std::size_t>(requested), size);
}

// EM_LINELENGTH(-1): the units of the lines the selection touches that it leaves out.
std::size_t unselectedInSelectedLines(const Editor& box) {
  const std::size_t startLine = box.lineOf(box.selectionStart());
  const std::size_t endLine = box.lineOf(box.selectionEnd());
  const std::size_t before = box.selectionStart() - box.lineStart(startLine);
  const std::size_t lineEnd = box.lineStart(endLine) + box.lineLength(endLine);
  // The line's length leaves out its break, so a selection ending within the break lies past
  // lineEnd; unsigned subtraction would then wrap round to a huge count.
  const std::size_t after = lineEnd > box.selectionEnd() ? lineEnd - box.selectionEnd() : 0;
  return before + after;
}

// Line and page requests answer the lines really moved, negative for up; the jumps answer 0. Only
// Thumb reads `position`, and a negative one goes to the first line.
long scrollBy(Editor& box, ScrollRequest request, long position) {
  const long page = toLong(box.visibleLines());
  switch (request) {
    case ScrollRequest::LineUp:
      return box.scrollLines(-1);
    case ScrollRequest::LineDown:
      return box.scrollLines(1);
    case ScrollRequest::PageUp:
      return box.scrollLines(-page);
    case ScrollRequest::PageDown:
      return box.scrollLines(page);
    case ScrollRequest::Top:
      box.scrollToLine(0);
      return 0;
    case ScrollRequest::Bottom:
      box.scrollToLine(box.lastFirstLine());
      return 0;
    case ScrollRequest::Thumb:
      box.scrollToLine(static_cast<std::size_t>(std::max(0L, position)));
      return 0;
    case ScrollRequest::Other:
      return 0;
  }
  // Reached when the number cast to a ScrollRequest matches no enumerator, which VerticalScroll
  // does not check beforehand.
  return 0;
}

void typeByMessage(Editor& box, char16_t unit) {
  const std::optional<ControlAction> action = controlAction(unit);
  if (!action) {
    // Enter, Esc, Tab and the other control characters type nothing, as in an edit line.
    if (unit >= 0x20 && unit != 0x7F) box.typeUnit(unit);
    return;
  }
  switch (*action) {
    case ControlAction::EraseBefore:
      box.erase(Erase::CharacterBefore);
      break;
    case ControlAction::Copy:
      box.copy();
      break;
    case ControlAction::Paste:
      box.paste();
      break;
    case ControlAction::Cut:
      box.cut();
      break;
    case ControlAction::Undo:
      box.undo();
      break;
  }
}

// Starts from the margins in force, so a side whose flag is absent keeps its width: `which` 2 with
// 0x00080003 sets the right to 8 and leaves the left alone.
void setMargins(Editor& box, long which, long margins) {
  Editor::Margins wanted = box.margins();
  // Must be tested first, since 0xFFFF also contains both side flags. It restores the default
  // margins and ignores `margins`.
  if (which == kMarginsFromFont) {
    wanted = {};
  } else {
    if ((which & kLeftMargin) != 0) wanted.left = static_cast<int>(margins & 0xFFFF);
    if ((which & kRightMargin) != 0) wanted.right = static_cast<int>((margins >> 16) & 0xFFFF);
  }
  box.setMargins(wanted);
}

}  // namespace

Reply answer(Editor& box, const Request& request) {
  Reply reply;
  const std::size_t size = box.size();
  switch (request.message) {
    case Message::GetText:
      // Only what the buffer holds: the results may be far longer.
      reply.text = box.text(0, std::min(size, request.count));
      reply.value = toLong(reply.text.size());
      break;
    case Message::GetTextLength:
      reply.value = toLong(size);
      break;
    case Message::GetSelection:
      reply.selection = box.selection();
      // An end past 0xFFFF does not fit in its word, so the packed value gives way to -1;
      // reply.selection still carries the full offsets.
      reply.value = box.selectionEnd() > 0xFFFF
                        ? -1
                        : makeLong(toLong(box.selectionStart()), toLong(box.selectionEnd()));
      break;
    case Message::SetSelection:
      box.selectByMessage(request.first, request.second);
      break;
    case Message::SetText:
      box.setTextByProgram(request.text);
      reply.value = kTrue;
      break;
    case Message::ReplaceSelection:
      box.replaceSelectionByProgram(request.text, request.first != 0);
      break;
    case Message::GetLine: {
      // A line box has one line, whichever is asked for.
      const bool outside =
          request.first < 0 || static_cast<std::size_t>(request.first) >= box.lineCount();
      if (outside && !box.singleLine()) break;
      const auto line = box.singleLine() ? 0 : static_cast<std::size_t>(request.first);
      reply.text = box.text(box.lineStart(line), std::min(box.lineLength(line), request.count));
      reply.value = toLong(reply.text.size());
      break;
    }
    case Message::GetLineCount:
      reply.value = toLong(box.lineCount());
      break;
    case Message::LineIndex: {
      const std::size_t line =
          request.first < 0 ? box.lineOf(box.caret()) : static_cast<std::size_t>(request.first);
      // A line equal to the count is already outside and answers -1, as 0 is a real answer for the
      // first line.
      reply.value = line < box.lineCount() ? toLong(box.lineStart(line)) : -1;
      break;
    }
    case Message::LineLength:
      if (request.first < 0 && !box.selection().empty()) {
        reply.value = toLong(unselectedInSelectedLines(box));
      } else {
        reply.value =
            toLong(box.lineLength(box.lineOf(offsetOr(request.first, box.caret(), size))));
      }
      break;
    case Message::LineFromChar:
      // A negative offset falls back to the selection's start here, but to the caret in
      // LineLength; the two differ when the caret is at the selection's far end.
      reply.value = toLong(box.lineOf(offsetOr(request.first, box.selectionStart(), size)));
      break;
    case Message::PositionFromChar:
      // Set before the early exits, so each of them answers -1.
      reply.value = -1;
      if (request.first < 0) break;
      // A line box has no place past its last character.
      if (box.singleLine() && static_cast<std::size_t>(request.first) >= size) break;
      reply.point = box.pointOf(static_cast<std::size_t>(request.first));
      reply.value = reply.point ? 0 : -1;
      break;
    case Message::CharFromPosition: {
      const std::size_t offset = box.offsetAtPoint(request.point);
      reply.value = toLong(offset);
      reply.line = box.lineOf(offset);
      break;
    }
    case Message::FirstVisibleLine:
      reply.value = toLong(box.firstVisibleLine());
      break;
    case Message::ScrollCaret:
      box.scrollCaretIntoView();
      reply.value = kTrue;
      break;
    case Message::LineScroll:
      box.scrollLines(request.second);
      reply.value = box.singleLine() ? 0 : kTrue;
      break;
    case Message::Scroll: {
      if (box.singleLine()) break;
      // By lines or pages only; anything else answers FALSE.
      if (request.first < 0 || request.first > static_cast<long>(ScrollRequest::PageDown)) break;
      reply.value = makeLong(scrollBy(box, static_cast<ScrollRequest>(request.first), 0), kTrue);
      break;
    }
    case Message::VerticalScroll:
      if (box.singleLine()) break;
      // The host hears of the scroll before it happens, and even if the box then cannot move.
      if (box.host() != nullptr) box.host()->notice(Host::Notice::Scrolled);
      scrollBy(box, static_cast<ScrollRequest>(request.first),
               thumbPosition(request.second, request.barPosition));
      break;
    case Message::Wheel:
      if (box.singleLine()) break;
      if (box.host() != nullptr) box.host()->notice(Host::Notice::Scrolled);
      box.wheel(request.first, request.second < 0 ? toLong(box.visibleLines()) : request.second);
      break;
    case Message::GetThumb:
      reply.value = box.singleLine() ? 0 : toLong(box.firstVisibleLine());
      break;
    case Message::SetLimit:
      box.setLimit(request.first > 0 ? std::optional<std::size_t>(request.first) : std::nullopt);
      break;
    case Message::GetLimit:
      // No limit reads as INT_MAX, and so does any limit above it.
      reply.value = box.limit() ? toLong(std::min<std::size_t>(*box.limit(), INT_MAX)) : INT_MAX;
      break;
    case Message::GetModify:
      reply.value = box.modified() ? kTrue : 0;
      break;
    case Message::SetModify:
      box.setModified(request.first != 0);
      break;
    case Message::SetReadOnly:
      reply.value = box.setReadOnly(request.first != 0) ? kTrue : 0;
      break;
    case Message::CanUndo:
      reply.value = box.canUndo() ? kTrue : 0;
      break;
    case Message::Undo: {
      // Asked before undoing, because the undo may use up the last step and make canUndo() false
      // afterwards.
      const bool could = box.canUndo();
      box.undo();
      // A line box answers TRUE whatever came of it; a box of lines, whether it undid.
      reply.value = box.singleLine() || could ? kTrue : 0;
      break;
    }
    case Message::EmptyUndoBuffer:
      box.emptyUndoBuffer();
      break;
    case Message::Cut:
      box.cut();
      break;
    case Message::Copy:
      box.copy();
      break;
    case Message::Paste:
      box.paste();
      break;
    case Message::Clear:
      // Unlike Cut, this leaves the clipboard untouched.
      box.removeSelection();
      break;
    case Message::Character:
      // One UTF-16 unit comes with each request, so a surrogate pair takes two.
      typeByMessage(box, static_cast<char16_t>(request.first));
      break;
    case Message::GetMargins:
      reply.value = makeLong(box.margins().left, box.margins().right);
      break;
    case Message::SetMargins:
      setMargins(box, request.first, request.second);
      break;
    case Message::GetRect: {
      const Point area = box.areaSize();
      reply.rect = {0, 0, area.x, area.y};
      break;
    }
  }
  return reply;
}

}  // namespace velorin::box
