/*
 * Builds the table of contract rows for the program's window: each row has a name, the steps to
 * perform and the state expected after them, and two rows also preset long text. Small helpers
 * make step lists that are joined with +, and kQueried serves as a common prefix for rows that
 * start after one query. One function per topic returns a group of rows. allRows joins the groups,
 * and cases() builds the result once and hands out a reference to it. Expected selections are
 * counted in UTF-16 units, so they depend on the exact text of the result lines defined first.
 */
#include <string>
#include <utility>

#include "velorin/version.h"
#include "window_contract.h"

namespace velorin::window_contract {

namespace {

// Each entry is 7 units (character, colon, four digits, space), so two entries and the two-unit
// line break make 16. Rows repeat that number as the expected selection length, so a change to
// this text means changing them too.
constexpr std::u16string_view kZhongGuo = u"中:5448 国:2590 \r\n";  // 16 units
constexpr std::u16string_view kA = u"啊:1601 \r\n";                 // 9 units
constexpr std::u16string_view kEmptyInput = u"请先输入欲查询的汉字。";

// Lets two views, such as kA + kZhongGuo, be joined into an owning string. A std::u16string
// operand converts to a view, so kA + log comes here as well.
std::u16string operator+(std::u16string_view a, std::u16string_view b) {
  return std::u16string(a) + std::u16string(b);
}

std::u16string repeated(std::u16string_view text, std::size_t times) {
  std::u16string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

Shown about() {
  return {u"关于 Velorin",
          u"Velorin\r\n\r\n这是一个免费软件, 用以查询输入汉字的GB2312-80国标汉字区位码。\r\n"
          u"版本: 1.0.1\r\n" VELORIN_COPYRIGHT_UTF16};
}

Shown emptyInput() {
  return {u"Velorin", std::u16string(kEmptyInput)};
}

const Press kTab{Key::Tab};
const Press kShiftTab{Key::ShiftTab};
const Press kEnter{Key::Enter};
const Press kEscape{Key::Escape};

std::vector<Step> tabs(int count) {
  return std::vector<Step>(static_cast<std::size_t>(count), kTab);
}

// Takes the first list by value and appends to that copy, so kQueried can start many rows without
// being changed. Both operands must be vectors, which is why even a single key is wrapped in
// std::vector<Step>{...}.
std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// 中国 typed and queried with Enter: the state most rows go on from.
const std::vector<Step> kQueried = {Type{u"中国"}, kEnter};

std::vector<Case> tabWalk() {
  // From Text1 on the fresh window: Text2 (its handler selects the empty last line), then
  // the buttons Start, Clear, About, Exit, and round to Text1.
  const Control order[] = {Control::Text2,    Control::Command1, Control::Command3,
                           Control::Command4, Control::Command2, Control::Text1};
  std::vector<Case> rows;
  // Row i presses Tab i + 1 times and expects order[i]: one Tab reaches Text2, three reach
  // Command3 and six come back to Text1. The bound 6 has to match the length of order. Other
  // groups rely on the same walk when they use tabs(2) to tabs(5) to reach a button.
  for (int i = 0; i < 6; ++i) {
    rows.push_back({"TabReaches" + std::string(nameOf(order[i])) + "After" + std::to_string(i + 1),
                    tabs(i + 1),
                    {.caption = u"Velorin", .focus = order[i]}});
  }
  // Six Tabs complete the round to Text1, so the single Shift+Tab has to wrap backwards to
  // Command2, the last stop before Text1.
  rows.push_back({"ShiftTabFromText1GoesBackToExit",
                  tabs(6) + std::vector<Step>{kShiftTab},
                  {.caption = u"Velorin", .focus = Control::Command2}});
  // Three Tabs end on Command3, and two steps back pass Command1 and stop on Text2. The caption
  // stays plain because no query has run.
  rows.push_back({"ShiftTabFromClearGoesBackThroughStartToText2",
                  tabs(3) + std::vector<Step>{kShiftTab, kShiftTab},
                  {.caption = u"Velorin", .focus = Control::Text2}});
  return rows;
}

std::vector<Case> enterAndStart() {
  // A box is given as text, selection start and selection length: {u"啊", 1, 0} is a caret after
  // one character. The totals in the caption add up over queries, so 中国 and then 啊 give 2次, 3个汉字.
  // Input without entries, such as abc 123, adds neither a query nor a character and leaves the
  // text of Text2 alone, but the next Tab into Text2 selects 0 units instead of the earlier 9.
  return {
      {"StartsEmptyWithTheCaretInText1", {}, {.caption = u"Velorin"}},

      // Enter keeps the focus in Text1: Query's selection of the whole input stands.
      {"EnterQueriesAndKeepsTheWholeInputSelected",
       {Type{u" 中国"}, kEnter},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u" 中国", 0, 3},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"EnterKeepsLeadingSpacesSelected",
       {Type{u"  中国"}, kEnter},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"  中国", 0, 4},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"CommittedChineseQueriesWithEnter",
       {Commit{u"中国"}, kEnter},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"TypingAfterAQueryReplacesTheInput",
       {Commit{u"中国"}, kEnter, Commit{u"啊"}},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"啊", 1, 0},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"KeypadEnterQueriesToo",
       {Commit{u"中国"}, kEnter, Commit{u"啊"}, Press{Key::KeypadEnter}},
       {.caption = u"Velorin - 2次, 3个汉字",
        .text1 = {u"啊", 0, 1},
        .text2 = {kA + kZhongGuo, 0, 9}}},
      {"NewLinesGoOnTopAndTabIntoText2SelectsTheNewestWithItsBreak",
       {Type{u"中国"}, kEnter, Type{u"啊"}, kEnter, kTab},
       {.caption = u"Velorin - 2次, 3个汉字",
        .text1 = {u"啊", 0, 1},
        .text2 = {kA + kZhongGuo, 0, 9},
        .focus = Control::Text2}},
      {"AFirstQueryWithoutEntriesStillWritesTheTotals",
       {Type{u"abc 123"}, kEnter},
       {.caption = u"Velorin - 0次, 0个汉字", .text1 = {u"abc 123", 0, 7}}},
      {"AQueryWithoutEntriesLeavesNothingToSelectInText2",
       {Type{u"中国"}, kEnter, Type{u"啊"}, kEnter, kTab, kShiftTab, Type{u"abc 123"}, kEnter,
        kTab},
       {.caption = u"Velorin - 2次, 3个汉字",
        .text1 = {u"abc 123", 0, 7},
        .text2 = {kA + kZhongGuo, 0, 0},
        .focus = Control::Text2}},

      // A click moves the focus to Start; Query's return of it runs Text1's handler, which
      // selects only as much as the trimmed input, from the first character.
      {"ClickOnStartSelectsTheTrimmedLengthAsTheFocusReturns",
       {Type{u"  中国"}, Click{Control::Command1}},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"  中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"ClickOnStartWithOneLeadingSpace",
       {Type{u" 中国"}, Click{Control::Command1}},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u" 中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"ClickOnStartLeavesATrailingSpaceUnselected",
       {Type{u"中国 "}, Click{Control::Command1}},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"中国 ", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},

      // The empty input: the message, then nothing else changes. Closing the box gives the
      // focus back without running the handler again.
      {"EnterOnSpacesOnlyShowsTheMessageAndKeepsThemSelected",
       {Type{u"   "}, kEnter, Ok{}},
       {.caption = u"Velorin", .text1 = {u"   ", 0, 3}, .boxes = {emptyInput()}}},
      {"ClickOnStartOnSpacesOnlyShowsTheMessageAndSelectsNothing",
       {Type{u"   "}, Click{Control::Command1}, Ok{}},
       {.caption = u"Velorin", .text1 = {u"   ", 0, 0}, .boxes = {emptyInput()}}},
  };
}

// Enter presses the default button, Start, from the boxes, and whichever button has the focus.
std::vector<Case> enterOnEachControl() {
  // The same input queried twice gives two equal lines in Text2, yet only the first 16 units are
  // selected, because the selection covers the newest line and not the whole text.
  const Expect queriedTwice{.caption = u"Velorin - 2次, 4个汉字",
                            .text1 = {u"中国", 0, 2},
                            .text2 = {kZhongGuo + kZhongGuo, 0, 16}};
  // Clearing empties Text2 only: the input and the totals in the caption stay. With text2 left
  // out, the row expects that box to be empty.
  const Expect cleared{.caption = u"Velorin - 1次, 2个汉字", .text1 = {u"中国", 0, 2}};
  Expect aboutShown{.caption = u"Velorin - 1次, 2个汉字",
                    .text1 = {u"中国", 0, 2},
                    .text2 = {std::u16string(kZhongGuo), 0, 16},
                    .boxes = {about()}};
  Expect queriedAfterAbout = queriedTwice;
  // The list of boxes covers the whole run, so the About box closed before the last Enter is still
  // expected here.
  queriedAfterAbout.boxes = {about()};
  // From kQueried the focus is in Text1, so tabs(2), tabs(3) and tabs(4) reach Start, Clear and
  // About. The two rows that press Enter once more after Clear or About show that the focus is
  // back in Text1. After Clear, the second query counts up to 2次, 4个汉字 although Text2 holds just
  // one line.
  return {
      {"EnterAgainInText1QueriesAgain", kQueried + std::vector<Step>{kEnter}, queriedTwice},
      {"EnterInText2PressesStart", kQueried + std::vector<Step>{kTab, kEnter}, queriedTwice},
      {"EnterInText2PressesStartAndWritesNoBreak",
       {Type{u"中国"}, kTab, kEnter},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"EnterOnStartPressesIt", kQueried + tabs(2) + std::vector<Step>{kEnter}, queriedTwice},
      {"EnterOnClearClearsNotStarts", kQueried + tabs(3) + std::vector<Step>{kEnter}, cleared},
      {"EnterOnAboutShowsItNotStarts", kQueried + tabs(4) + std::vector<Step>{kEnter, Ok{}},
       aboutShown},
      {"EnterInText1AfterClearPressesStartAgain",
       kQueried + tabs(3) + std::vector<Step>{kEnter, kEnter},
       {.caption = u"Velorin - 2次, 4个汉字",
        .text1 = {u"中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16}}},
      {"EnterInText1AfterAboutPressesStartAgain",
       kQueried + tabs(4) + std::vector<Step>{kEnter, Ok{}, kEnter}, queriedAfterAbout},
  };
}

// Esc, Exit and closing end the program at once, wherever the focus is.
std::vector<Case> ending() {
  const Expect ended{.ended = true};
  // Each row starts from a finished query and moves the focus before ending, so that ending is
  // tried from both boxes and from several buttons. tabs(5) puts the focus on Exit, where Enter
  // must press that button and not the default one.
  return {
      {"EscInText1Ends", kQueried + std::vector<Step>{kEscape}, ended},
      {"EscInText2Ends", kQueried + std::vector<Step>{kTab, kEscape}, ended},
      {"EscOnStartEnds", kQueried + tabs(2) + std::vector<Step>{kEscape}, ended},
      {"EscOnAboutEnds", kQueried + tabs(4) + std::vector<Step>{kEscape}, ended},
      {"AltXEnds", kQueried + std::vector<Step>{AccessKey{u'x'}}, ended},
      {"ClickOnExitEnds", kQueried + std::vector<Step>{Click{Control::Command2}}, ended},
      {"EnterOnExitEnds", kQueried + tabs(5) + std::vector<Step>{kEnter}, ended},
      {"ClosingTheWindowEnds", kQueried + std::vector<Step>{kTab, CloseWindow{}}, ended},
  };
}

std::vector<Case> accessKeysAndAbout() {
  const Expect queried{.caption = u"Velorin - 1次, 2个汉字",
                       .text1 = {u"中国", 0, 2},
                       .text2 = {std::u16string(kZhongGuo), 0, 16}};
  Expect aboutShown = queried;
  aboutShown.boxes = {about()};
  Expect clearedAfterAbout = aboutShown;
  // Only Text2 is reset: the About box shown earlier stays in the expected list, and the totals
  // stay in the caption.
  clearedAfterAbout.text2 = {};
  // No query runs in these rows, so the caption has no totals. The input has 3 units and its
  // trimmed text 2, so the returning focus selects the space and 中 and leaves 国 out.
  const Expect aboutOnLeadingSpace{
      .caption = u"Velorin", .text1 = {u" 中国", 0, 2}, .boxes = {about()}};
  return {
      // An access key presses its button at once, before the next key is taken.
      {"AltSQueriesAtOnce", {Type{u"中国"}, AccessKey{u's'}}, queried},
      {"AltAShowsAbout", {Type{u"中国"}, AccessKey{u's'}, AccessKey{u'a'}, Ok{}}, aboutShown},
      {"AltCClears",
       {Type{u"中国"}, AccessKey{u's'}, AccessKey{u'a'}, Ok{}, AccessKey{u'c'}},
       clearedAfterAbout},
      {"AltCClearsAndKeepsTheTotals",
       kQueried + std::vector<Step>{AccessKey{u'c'}},
       {.caption = u"Velorin - 1次, 2个汉字", .text1 = {u"中国", 0, 2}}},
      {"TabIntoText2AfterClearSelectsNothing",
       kQueried + std::vector<Step>{AccessKey{u'c'}, kTab},
       {.caption = u"Velorin - 1次, 2个汉字", .text1 = {u"中国", 0, 2}, .focus = Control::Text2}},

      // The box names the program and its version; closing it gives the focus back to
      // Text1 from the button, so the handler selects the trimmed length again.
      {"ClickOnAboutShowsItAndTheReturningFocusSelectsTheTrimmedLength",
       {Type{u" 中国"}, Click{Control::Command4}, Ok{}},
       aboutOnLeadingSpace},
      {"AltAOnALeadingSpaceSelectsTheTrimmedLengthAfterwards",
       {Type{u" 中国"}, AccessKey{u'a'}, Ok{}},
       aboutOnLeadingSpace},
  };
}

// The focus handlers run when the focus comes from elsewhere, never on re-activation.
std::vector<Case> focusHandlers() {
  // The three Tabs move the focus to Clear, so the program's focus call is a real move and Text1's
  // handler runs. Without them the focus would already be in Text1 and the handler would not run.
  const std::vector<Step> toClearThenBack =
      std::vector<Step>{Type{u"  ab"}} + tabs(3) + std::vector<Step>{ProgramFocus{TextBox::Text1}};
  // The selections are chosen so that an unwanted run of the handler would show. For u"  ab" the
  // handler selects 0, 2, so a surviving 1, 3 proves that it did not run. For u" 中国" and u"中国 " it
  // would select 2 units, not the 3 set by the program.
  return {
      {"TheProgramsFocusRunsTheHandlerWhenTheFocusMoves",
       toClearThenBack,
       {.caption = u"Velorin", .text1 = {u"  ab", 0, 2}}},
      {"TheProgramsFocusRunsNoHandlerWhereTheFocusIs",
       toClearThenBack +
           std::vector<Step>{ProgramSelects{TextBox::Text1, 1, 3}, ProgramFocus{TextBox::Text1}},
       {.caption = u"Velorin", .text1 = {u"  ab", 1, 3}}},
      {"ActivationFromAnotherWindowRunsNoHandler",
       {Type{u" 中国"}, ProgramSelects{TextBox::Text1, 0, 3}, ActivateFromAnotherWindow{}},
       {.caption = u"Velorin", .text1 = {u" 中国", 0, 3}}},
      {"ActivationKeepsATrailingSpaceSelected",
       {Type{u"中国 "}, ProgramSelects{TextBox::Text1, 0, 3}, ActivateFromAnotherWindow{}},
       {.caption = u"Velorin", .text1 = {u"中国 ", 0, 3}}},
  };
}

std::vector<Case> theBoxesInTheWindow() {
  const std::u16string many = repeated(u"中", 40000);
  // 5000 lines of 16 units make 80,000 units, well above both stock limits named below.
  const std::u16string log = repeated(kZhongGuo, 5000);
  // The strings after the expected state set up the run: first the text Text2 starts with, then
  // the clipboard. Preset lines do not count towards the totals, so the query on top of the long
  // log still gives 1次, 1个汉字. After the paste of 40,000 units and one typed character the caret
  // stands at 40,001.
  return {
      {"TypingInText2ChangesNothing",
       kQueried + std::vector<Step>{kTab, Type{u"x"}},
       {.caption = u"Velorin - 1次, 2个汉字",
        .text1 = {u"中国", 0, 2},
        .text2 = {std::u16string(kZhongGuo), 0, 16},
        .focus = Control::Text2}},
      // Far past what a stock box holds (32,767 units in Qt's line edit, 30,000 in an edit
      // box unless told otherwise), and a paste or a new line on top is not cut there.
      {"Text1TakesFarMoreThanAStockBoxHolds",
       {Press{Key::Paste}, Type{u"国"}},
       {.caption = u"Velorin", .text1 = {many + u"国", 40001, 0}},
       u"",
       many},
      {"ANewLineGoesOnTopOfFarMoreThanAStockBoxHolds",
       {Type{u"啊"}, kEnter},
       {.caption = u"Velorin - 1次, 1个汉字", .text1 = {u"啊", 0, 1}, .text2 = {kA + log, 0, 9}},
       log},
  };
}

std::vector<Case> allRows() {
  std::vector<Case> rows;
  // The list holds pointers to functions of one signature, so a new group needs the same form and
  // has to be added here for its rows to be included. Rows keep the order of this list.
  for (auto group : {enterAndStart, tabWalk, enterOnEachControl, ending, accessKeysAndAbout,
                     focusHandlers, theBoxesInTheWindow}) {
    // group() returns a temporary vector that lives until the loop ends, so its rows can be moved
    // out instead of copied.
    for (Case& row : group()) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

const std::vector<Case>& cases() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The key constants and kQueried must be initialized before that call, because the rows
  // are copied from them.
  static const std::vector<Case> rows = allRows();
  return rows;
}

}  // namespace velorin::window_contract
