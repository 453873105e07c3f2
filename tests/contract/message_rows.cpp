// The rows whose steps are what other programs send an edit box: clipboard managers, text
// expanders, automation tools and input methods. The answers are the stock edit box's, but
// where the README's box section lists a deliberate difference.
#include <climits>

#include "contract.h"

namespace velorin::contract {

namespace {

using box::Message;
using box::ScrollRequest;

constexpr std::u16string_view kLog = u"中:5448 国:2590 \r\n啊:1601 \r\n";
constexpr std::u16string_view kTwenty =
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n"
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n"
    u"中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n中:5448 \r\n";

constexpr long makeLong(long low, long high) {
  return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}

Send ask(Message message, long answer, long first = 0, long second = 0) {
  return {.message = message, .first = first, .second = second, .answer = answer};
}
Send tell(Message message, long first = 0, long second = 0) {
  return {.message = message, .first = first, .second = second};
}
Send character(char16_t unit, bool ime = false) {
  return {.message = Message::Character, .first = unit, .ime = ime};
}
Send replaceSelection(std::u16string_view text, bool undoable) {
  return {.message = Message::ReplaceSelection, .first = undoable ? 1 : 0, .text = text};
}
Send getLine(long line, std::size_t room, std::u16string_view expected) {
  return {.message = Message::GetLine,
          .first = line,
          .count = room,
          .answer = static_cast<long>(expected.size()),
          .answerText = expected};
}
Send scroll(Message message, ScrollRequest request, long position = 0) {
  return tell(message, static_cast<long>(request), position);
}

Case row(const char* name, Which which, std::u16string_view text, std::vector<Step> steps,
         Expect expect, std::optional<std::u16string_view> clipboard = std::nullopt,
         std::size_t rows = 0) {
  return {name, which, text, std::move(steps), expect, clipboard, 0, rows, box::Platform::Windows};
}

// A row whose messages only the window's own process can send as the row means them.
Case inProcess(Case c, const char* because) {
  c.staysInProcess = because;
  return c;
}

// Measured under Wine 10 and Wine 8 with a client of its own.
constexpr const char* kGetLineRoom =
    "Wine does not carry EM_GETLINE's room to another process: a line that fills it comes back "
    "a unit short under Wine 10, and with the whole line's count under Wine 8";

}  // namespace

std::vector<Case> messageRows() {
  using enum Which;
  const std::vector<Notice> typedTwice = {Notice::Change, Notice::Change};
  return {
      // The line, without its line break, into a buffer whose first word gives its room.
      row("GetLineCopiesARowWithoutItsBreak", Text2, kLog,
          {getLine(1, 40, u"啊:1601 "), getLine(3, 40, u"")}, {kLog, 0, 0}),
      row("GetLineCopiesTheLineOfText1WhicheverIsAskedFor", Text1, u"中国abc",
          {getLine(0, 40, u"中国abc"), getLine(3, 40, u"中国abc")}, {u"中国abc", 5, 5}),
      inProcess(row("GetLineStopsAtTheRoomItIsGiven", Text2, kLog, {getLine(0, 3, u"中:5")},
                    {kLog, 0, 0}),
                kGetLineRoom),
      inProcess(row("GetLineStopsAtTheRoomText1IsGiven", Text1, u"中国abc",
                    {getLine(3, 2, u"中国")}, {u"中国abc", 5, 5}),
                kGetLineRoom),

      // The text as far as the buffer's room goes, and the selection's ends written where the
      // message's parameters point.
      row("GetTextCopiesWhatItsRoomHolds", Text1, u"中国abc",
          {Send{.message = Message::GetText, .count = 3, .answer = 3, .answerText = u"中国a"},
           Send{.message = Message::GetText, .count = 40, .answer = 5, .answerText = u"中国abc"}},
          {u"中国abc", 5, 5}),
      row("GetSelectionWritesBothEnds", Text2, kLog,
          {SelectByMessage{9, 3},
           Send{
               .message = Message::GetSelection, .answer = makeLong(3, 9), .answerEnds = {{3, 9}}}},
          {kLog, 9, 3}),

      // The margins the text sits in, and a program's own.
      row("MarginsAreAnsweredAndSet", Text1, u"abc",
          {ask(Message::GetMargins, makeLong(2, 2)),
           tell(Message::SetMargins, box::kLeftMargin | box::kRightMargin, makeLong(5, 7)),
           ask(Message::GetMargins, makeLong(5, 7)),
           tell(Message::SetMargins, box::kMarginsFromFont),
           ask(Message::GetMargins, makeLong(2, 2))},
          {u"abc", 3, 3}),

      // The limit: typing and pasting stop at it and the parent hears so; none by default.
      row("NoLimitIsTheDefault", Text1, u"", {ask(Message::GetLimit, INT_MAX)}, {u"", 0, 0}),
      row("TypingStopsAtTheLimit", Text1, u"",
          {tell(Message::SetLimit, 3), ask(Message::GetLimit, 3), Type{u"abcd"}},
          {.text = u"abc",
           .anchor = 3,
           .caret = 3,
           .notices = std::vector<Notice>{Notice::Change, Notice::Change, Notice::Change,
                                          Notice::LimitReached}}),
      row("APasteIsCutShortAtTheLimit", Text1, u"ab",
          {tell(Message::SetLimit, 4), Send{.message = Message::Paste}}, {u"abXY", 4, 4}, u"XYZ"),

      // The modified flag: set by typing, and by a program.
      row("TypingAndTheProgramSetTheModifiedFlag", Text1, u"abc",
          {ask(Message::GetModify, 0), Type{u"d"}, ask(Message::GetModify, 1),
           tell(Message::SetModify, 0), ask(Message::GetModify, 0), tell(Message::SetModify, 1),
           ask(Message::GetModify, 1)},
          {u"abcd", 4, 4}),

      // Read-only: Text1 may be made so, and refuses typing; Text2 is never made editable.
      row("Text1MadeReadOnlyRefusesTyping", Text1, u"abc",
          {ask(Message::SetReadOnly, 1, 1), character(u'd'), character(0x08),
           Send{.message = Message::Paste}},
          {.text = u"abc", .anchor = 3, .caret = 3, .readOnly = true}, u"XYZ"),
      row("Text1MadeEditableAgainTakesTyping", Text1, u"abc",
          {tell(Message::SetReadOnly, 1), ask(Message::SetReadOnly, 1, 0), character(u'd')},
          {.text = u"abcd", .anchor = 4, .caret = 4, .readOnly = false}),
      row("Text2IsNeverMadeEditable", Text2, kLog,
          {ask(Message::SetReadOnly, 0, 0), ask(Message::Undo, 0)},
          {.text = kLog, .anchor = 0, .caret = 0, .readOnly = true}),

      // The undo buffer emptied, and a replacement that cannot be undone.
      row("AnEmptiedUndoBufferUndoesNothing", Text1, u"",
          {Type{u"abc"}, tell(Message::EmptyUndoBuffer), ask(Message::CanUndo, 0),
           ask(Message::Undo, 1)},
          {u"abc", 3, 3}),
      row("AReplacementThatCannotBeUndoneEndsTheHistory", Text1, u"",
          {Type{u"abc"}, replaceSelection(u"X", false), ask(Message::CanUndo, 0),
           tell(Message::Undo)},
          {u"abcX", 4, 4}),
      row("AnUndoableReplacementIsUndoneAlone", Text1, u"",
          {Type{u"abc"}, replaceSelection(u"X", true), tell(Message::Undo)}, {u"abc", 3, 3}),

      // WM_SETTEXT puts the caret before the new text.
      row("SetTextPutsTheCaretAtTheStart", Text1, u"",
          {Send{.message = Message::SetText, .text = u"中国人"}, replaceSelection(u"X", true)},
          {u"X中国人", 1, 1}),

      // Control characters sent as typed text act as the keys that make them.
      row("ABackspaceCharacterErasesTheSelection", Text1, u"abcd",
          {SelectByMessage{1, 3}, character(0x08)}, {u"ad", 1, 1}),
      row("CtrlCCharacterCopies", Text1, u"中国abc", {SelectByMessage{0, 2}, character(0x03)},
          {u"中国abc", 0, 2, u"中国"}),
      row("CtrlXCharacterCuts", Text1, u"中国abc", {SelectByMessage{0, 2}, character(0x18)},
          {u"abc", 0, 0, u"中国"}),
      row("CtrlVCharacterPastes", Text1, u"ab", {character(0x16)}, {u"abXYZ", 5, 5}, u"XYZ"),
      row("CtrlZCharacterUndoes", Text1, u"", {Type{u"ab"}, character(0x1A)}, {u"", 0, 0}),
      row("CtrlCCharacterCopiesFromText2", Text2, kLog, {SelectByMessage{0, 7}, character(0x03)},
          {kLog, 0, 7, u"中:5448 "}),
      row("OtherControlCharactersTypeNothing", Text1, u"ab",
          {character(0x0D), character(0x1B), character(0x09)}, {u"ab", 2, 2}),

      // What an input method or a program feeds as characters.
      row("AnImeCharacterIsInserted", Text1, u"", {character(0x4E2D, true)}, {u"中", 1, 1}),
      row("APairInTwoCharactersIsOneCharacter", Text1, u"", {character(0xD83D), character(0xDE00)},
          {u"\U0001F600", 2, 2}),
      row("ALoneLowSurrogateIsDropped", Text1, u"a", {character(0xDE00)}, {u"a", 1, 1}),

      // Lines, lengths and positions asked of the selection.
      row("LineLengthOfTheSelectionIsItsUnselectedUnits", Text2, kLog,
          {SelectByMessage{3, 19}, ask(Message::LineLength, 7, -1),
           ask(Message::LineFromChar, 0, -1), ask(Message::LineIndex, 16, -1)},
          {kLog, 3, 19}),
      row("LineLengthOfText1LeavesTheSelectionOut", Text1, u"中国abc",
          {SelectByMessage{1, 3}, ask(Message::LineLength, 3, -1), ask(Message::LineLength, 5, 0)},
          {u"中国abc", 1, 3}),
      row("NoPositionPastTheEndOfText1", Text1, u"abc",
          {ask(Message::PositionFromChar, -1, 3), ask(Message::LineFromChar, 0, -1)},
          {u"abc", 3, 3}),

      // Scrolling by a program's messages, and what the thumb says.
      row("ScrollByMessageScrollsAndSaysHowFar", Text2, kTwenty,
          {Send{.message = Message::Scroll,
                .first = static_cast<long>(ScrollRequest::LineDown),
                .answer = makeLong(1, 1)},
           Send{.message = Message::Scroll,
                .first = static_cast<long>(ScrollRequest::PageDown),
                .answer = makeLong(3, 1)},
           Send{.message = Message::Scroll,
                .first = static_cast<long>(ScrollRequest::PageUp),
                .answer = makeLong(-3, 1)}},
          {.text = kTwenty, .anchor = 0, .caret = 0, .firstVisibleRow = 1}, std::nullopt, 3),
      row("TheThumbFollowsALineScroll", Text2, kTwenty,
          {tell(Message::LineScroll, 0, 5), ask(Message::GetThumb, 5)},
          {.text = kTwenty, .anchor = 0, .caret = 0, .firstVisibleRow = 5}, std::nullopt, 3),
      row("AThumbPositionSentByAProgramIsTaken", Text2, kTwenty,
          {scroll(Message::VerticalScroll, ScrollRequest::Thumb, 9)},
          {.text = kTwenty,
           .anchor = 0,
           .caret = 0,
           .firstVisibleRow = 9,
           .notices = std::vector<Notice>{Notice::Scrolled}},
          std::nullopt, 3),
      row("TheBarsArrowScrollsAndTellsTheParent", Text2, kTwenty,
          {scroll(Message::VerticalScroll, ScrollRequest::LineDown)},
          {.text = kTwenty,
           .anchor = 0,
           .caret = 0,
           .firstVisibleRow = 1,
           .notices = std::vector<Notice>{Notice::Scrolled}},
          std::nullopt, 3),
      row("APartNotchIsDroppedWhenTheWheelTurnsBack", Text2, kTwenty,
          {tell(Message::LineScroll, 0, 10), tell(Message::Wheel, -30, 3),
           tell(Message::Wheel, 120, 3)},
          {.text = kTwenty,
           .anchor = 0,
           .caret = 0,
           .firstVisibleRow = 7,
           .notices = std::vector<Notice>{Notice::Scrolled, Notice::Scrolled}},
          std::nullopt, 3),

      // The parent hears of every change, a program's too; but of a whole text a program
      // sets, as a stock edit box tells it (under Wine 8 and 10 alike), only in Text1, the box
      // of one line.
      row("SetTextTellsTheParentOfText1", Text1, u"ab",
          {Send{.message = Message::SetText, .text = u"中国人"}},
          {.text = u"中国人",
           .anchor = 0,
           .caret = 0,
           .notices = std::vector<Notice>{Notice::Change}}),
      row("SetTextTellsTheParentOfText2Nothing", Text2, kLog,
          {Send{.message = Message::SetText, .text = u"啊:1601 \r\n"}},
          {.text = u"啊:1601 \r\n", .anchor = 0, .caret = 0, .notices = std::vector<Notice>{}}),
      // The parent hears of every change, a program's too.
      row("TypingTellsTheParentOfEachChange", Text1, u"", {Type{u"ab"}},
          {.text = u"ab", .anchor = 2, .caret = 2, .notices = typedTwice}),
      row("AReplacementInText2TellsTheParent", Text2, kLog, {replaceSelection(u"X", true)},
          {.text = u"X中:5448 国:2590 \r\n啊:1601 \r\n",
           .anchor = 1,
           .caret = 1,
           .notices = std::vector<Notice>{Notice::Change}}),
  };
}

}  // namespace velorin::contract
