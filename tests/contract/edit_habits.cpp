#include "edit_habits.h"

#include "row_words.h"

namespace velorin::contract {

std::vector<Case> editHabitRows() {
  using namespace rows;  // NOLINT(google-build-using-namespace)
  return {
      // A paste keeps its text exactly; the clipboard's form matters only when copying out.
      {"APasteKeepsItsLineEnds",
       Which::Text1,
       u"",
       {key(Key::V, kControl)},
       {u"中\r\n国\n人\r", 7, 7},
       u"中\r\n国\n人\r"},

      {"ACutAndAPasteGiveTheInputBackExactly",
       Which::Text1,
       u"中\r\n国\n人\r",
       {key(Key::A, kControl), key(Key::X, kControl), key(Key::V, kControl)},
       {u"中\r\n国\n人\r", 7, 7, u"中\r\n国\n人\r"}},

      // Undo by kinds of step: each erased word is a step and comes back selected; Backspace
      // and Delete are steps apart.
      {"UndoBringsBackOneErasedWordSelected",
       Which::Text1,
       u"one two three",
       {key(Key::End), key(Key::Backspace, kControl), key(Key::Backspace, kControl),
        key(Key::Z, kControl)},
       {u"one two ", 8, 4}},
      {"UndoBringsBackAWordErasedForwardSelected",
       Which::Text1,
       u"one two three",
       {key(Key::Home), key(Key::Delete, kControl), key(Key::Z, kControl)},
       {u"one two three", 0, 4}},
      {"BackspaceThenDeleteAreTwoSteps",
       Which::Text1,
       u"abcdef",
       {key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Right), key(Key::Backspace),
        key(Key::Delete), key(Key::Z, kControl)},
       {u"abdef", 2, 2}},
      {"BackspacesInARowAreOneStep",
       Which::Text1,
       u"abcdef",
       {key(Key::Backspace), key(Key::Backspace), key(Key::Z, kControl)},
       {u"abcdef", 6, 6}},
      {"TypingThenBackspaceAreTwoSteps",
       Which::Text1,
       u"ab",
       {Type{u"cd"}, key(Key::Backspace), key(Key::Z, kControl)},
       {u"abcd", 4, 4}},

      // An X11 line edit's own keys.
      {"CtrlDDeletesTheNextCharacterOnLinux",
       Which::Text1,
       u"中国abc",
       {key(Key::Home), key(Key::Right), key(Key::D, kControl)},
       {u"中abc", 1, 1},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"CtrlUCutsTheWholeLineOnLinux",
       Which::Text1,
       u"中国abc",
       {key(Key::Home), key(Key::Right), key(Key::U, kControl)},
       {u"", 0, 0, u"中国abc"},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"CtrlShiftBackspaceErasesAWordOnLinux",
       Which::Text1,
       u"one two",
       {key(Key::Backspace, kControlShift)},
       {u"one ", 4, 4},
       std::nullopt,
       0,
       0,
       Platform::Linux},

      // Word steps: ASCII punctuation makes words of its own on Linux, and every ideograph
      // is a word, beyond the basic plane too.
      {"CtrlBackspaceStopsAtASlashOnLinux",
       Which::Text1,
       u"usr/local/bin",
       {key(Key::End), key(Key::Backspace, kControl)},
       {u"usr/local/", 10, 10},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"CtrlRightStopsBeforeADotOnLinux",
       Which::Text1,
       u"foo.bar baz",
       {key(Key::Home), key(Key::Right, kControl)},
       {u"foo.bar baz", 3, 3},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"ADoubleClickTakesAWordBetweenDotsOnLinux",
       Which::Text1,
       u"foo.bar baz",
       {Click{{5, Part::On}, 2}},
       {u"foo.bar baz", 4, 7},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"CtrlRightGoesBySpacesAloneOnWindows",
       Which::Text1,
       u"foo.bar baz",
       {key(Key::Home), key(Key::Right, kControl)},
       {u"foo.bar baz", 8, 8},
       std::nullopt,
       0,
       0,
       Platform::Windows},
      {"EachSupplementaryIdeographIsAWord",
       Which::Text1,
       u"\U00020BB7\U00020BB7\U00020BB7",
       {key(Key::Home), key(Key::Right, kControl), key(Key::End), key(Key::Backspace, kControl)},
       {u"\U00020BB7\U00020BB7", 4, 4}},

      // A letter typed before a combining mark makes one character with it: the caret goes
      // after the whole of it.
      {"TypingBeforeAMarkPutsTheCaretAfterTheCharacter",
       Which::Text1,
       u"\u0301x",
       {key(Key::Home), Type{u"e"}},
       {u"e\u0301x", 2, 2}},

      // Shift+Up on Text2's first row selects to the start, Shift+Down on its last to the
      // end, as a Qt text view does.
      {"ShiftUpOnTheFirstRowSelectsToTheStartOnLinux",
       Which::Text2,
       kLog,
       {key(Key::Right), key(Key::Right), key(Key::Up, kShift)},
       {kLog, 2, 0},
       std::nullopt,
       0,
       0,
       Platform::Linux},
  };
}

}  // namespace velorin::contract
