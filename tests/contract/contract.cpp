#include "contract.h"

#include <deque>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "tests/support/cluster_cases.h"
#include "text_engine_rows.h"
#include "texts.h"

#include "click_rows.h"
#include "clipboard_key_rows.h"
#include "edit_habits.h"
#include "key_walk_rows.h"
#include "row_words.h"

namespace velorin::contract {

namespace {

using namespace rows;  // NOLINT(google-build-using-namespace)

// One line of twelve ideographs: at ten and a half columns, rows 0-9 and 10-11.
constexpr std::u16string_view kWrapped = u"中国中国中国中国中国中国\r\n";

const std::vector<Case> kFixedCases = {
    // Undo: a paste, a cut, a drop and the deletion of a selection are steps of their own;
    // only runs of typing merge.
    {"UndoTakesBackAPasteAlone",
     Which::Text1,
     u"",
     {Type{u"abc"}, key(Key::V, kControl), key(Key::Z, kControl)},
     {u"abc", 3, 3},
     u"XYZ"},
    {"TypingAfterAPasteIsAStepOfItsOwn",
     Which::Text1,
     u"",
     {Type{u"abc"}, key(Key::V, kControl), Type{u"d"}, key(Key::Z, kControl)},
     {u"abcXYZ", 6, 6},
     u"XYZ"},
    {"UndoTakesBackACutAlone",
     Which::Text1,
     u"",
     {Type{u"abcgh"}, key(Key::Left, kShift), key(Key::Left, kShift), key(Key::X, kControl),
      key(Key::Z, kControl)},
     {u"abcgh", 5, 3, u"gh"}},
    {"UndoTakesBackADeletedSelectionAlone",
     Which::Text1,
     u"",
     {Type{u"abc"}, key(Key::Left, kShift), key(Key::Delete), key(Key::Z, kControl)},
     {u"abc", 3, 2}},
    {"TheMenuPastesAndUndoesAsTheKeysDo",
     Which::Text1,
     u"",
     {Type{u"ab"}, Menu{Command::Paste}, Type{u"c"}, Menu{Command::Undo}},
     {u"abXYZ", 5, 5},
     u"XYZ"},
    {"TheMenuCutsAndCopies",
     Which::Text1,
     u"中国abc",
     {key(Key::End), key(Key::Left, kControlShift), Menu{Command::Cut}},
     {u"中国", 2, 2, u"abc"}},

    // Keys that are one platform's habit.
    {"CtrlKCutsFromTheCaretToTheEndOnLinux",
     Which::Text1,
     u"中国abc",
     {key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Left, kShift),
      key(Key::K, kControl)},
     {u"中", 1, 1, u"国abc"},
     std::nullopt,
     0,
     0,
     Platform::Linux},
    {"UpAndDownGoAlongAWindowsEditLine",
     Which::Text1,
     u"abc",
     {key(Key::Home), key(Key::Down), key(Key::Down), key(Key::Up)},
     {u"abc", 1, 1},
     std::nullopt,
     0,
     0,
     Platform::Windows},

    // EM_SETSEL's one rule in both boxes: the caret at the second end, -1 the end of the text.
    {"ASelectionByMessageKeepsItsCaretInText1",
     Which::Text1,
     u"中国abc",
     {SelectByMessage{4, 1}},
     {u"中国abc", 4, 1}},
    {"ASelectionByMessageKeepsItsCaretInText2",
     Which::Text2,
     kLog,
     {SelectByMessage{9, 2}},
     {kLog, 9, 2}},
    {"ASelectionByMessageToMinusOneRunsToTheEnd",
     Which::Text2,
     kLog,
     {SelectByMessage{16, -1}},
     {kLog, 16, 25}},

    // End on a wrapped row keeps the caret at that row's end, and so does a click right of it.
    {"EndStaysOnTheWrappedRow",
     Which::Text2,
     kWrapped,
     {key(Key::End), key(Key::End)},
     {kWrapped, 10, 10, std::nullopt, 0},
     std::nullopt,
     10,
     3},
    {"ShiftHomeAfterEndSelectsTheWrappedRow",
     Which::Text2,
     kWrapped,
     {key(Key::End), key(Key::Home, kShift)},
     {kWrapped, 10, 0, std::nullopt, 0},
     std::nullopt,
     10,
     3},
    {"AClickRightOfAWrappedRowStaysOnIt",
     Which::Text2,
     kWrapped,
     {Click{{3, Part::RightOfRow}}, key(Key::Home, kShift)},
     {kWrapped, 10, 0, std::nullopt, 0},
     std::nullopt,
     10,
     3},
    {"RightFromAWrappedRowsEndGoesOnInTheNextRow",
     Which::Text2,
     kWrapped,
     {key(Key::End), key(Key::Right)},
     {kWrapped, 11, 11, std::nullopt, 1},
     std::nullopt,
     10,
     3},

    // The program's selection is shown: the focus handler's newest line after scrolling away.
    {"AProgramsSelectionScrollsIntoView",
     Which::Text2,
     kTwenty,
     {Scroll{12}, ProgramSelects{0, 9}},
     {kTwenty, 0, 9, std::nullopt, std::nullopt, 0},
     std::nullopt,
     0,
     3},

    // Text2's words are its entries.
    {"CtrlRightStepsOverEntriesAndLines",
     Which::Text2,
     kLog,
     {key(Key::Right, kControl), key(Key::Right, kControl)},
     {kLog, 16, 16}},
    {"CtrlLeftStepsBackOverEntries",
     Which::Text2,
     kLog,
     {key(Key::End, kControl), key(Key::Left, kControl), key(Key::Left, kControl)},
     {kLog, 7, 7}},
    {"CtrlShiftRightSelectsAnEntry",
     Which::Text2,
     kLog,
     {key(Key::Right, kControl), key(Key::Right, kControlShift)},
     {kLog, 7, 16}},

    // Copying from Text2: the platform's line ends on the clipboard, the log's own unchanged.
    {"CopyingALineGivesWindowsCrLf",
     Which::Text2,
     kLog,
     {ProgramSelects{0, 16}, key(Key::C, kControl)},
     {kLog, 0, 16, u"中:5448 国:2590 \r\n"},
     std::nullopt,
     0,
     0,
     Platform::Windows},
    {"CopyingALineGivesLinuxLf",
     Which::Text2,
     kLog,
     {ProgramSelects{0, 16}, key(Key::Insert, kControl)},
     {kLog, 0, 16, u"中:5448 国:2590 \n"},
     std::nullopt,
     0,
     0,
     Platform::Linux},
    {"CopyingEverythingByCtrlCGivesLinuxLf",
     Which::Text2,
     kLog,
     {key(Key::A, kControl), key(Key::C, kControl)},
     {kLog, 0, 25, u"中:5448 国:2590 \n啊:1601 \n"},
     std::nullopt,
     0,
     0,
     Platform::Linux},
    {"TheMenuSelectsAllAndCopiesText2",
     Which::Text2,
     u"中:5448 \r\n",
     {Menu{Command::SelectAll}, Menu{Command::Copy}},
     {u"中:5448 \r\n", 0, 9},
     std::nullopt},

    // Windows only: what the input method commits after the focus has gone is inserted
    // exactly, once; Enter on a focused button presses that button, not Start.
    {"ACompositionLeftUnfinishedIsCommittedWhole",
     Which::Text1,
     u"中国",
     {key(Key::End), Compose{u"zhongguo"}, ClickOtherBox{}},
     {u"中国zhongguo", 10, 10},
     std::nullopt,
     0,
     0,
     Platform::Windows},
    {"EnterOnAFocusedButtonPressesIt",
     Which::Text2,
     u"中:5448 \r\n",
     {Tab{}, Tab{}, Enter{}},  // Text2, then Start, then Clear
     {u"", 0, 0},
     std::nullopt,
     0,
     0,
     Platform::Windows},
};

// Characters of several code points step, erase and select whole in both boxes: each of the
// tests' clusters (a letter with a combining accent, a family joined by ZWJ, a flag of two
// regional indicators, an emoji and an ideograph beyond the basic plane), named here.
constexpr const char* kClusterNames[] = {"AccentedLetter", "Family", "Flag", "Emoji",
                                         "SupplementaryIdeograph"};
static_assert(std::size(kClusterNames) == std::extent_v<decltype(testing::kClusters)>);

std::vector<Case> withClusterRows() {
  // The rows keep views of their texts and names: these live as long as the table.
  static std::deque<std::string> names;
  static std::deque<std::u16string> texts;
  const auto name = [](const char* what, const char* cluster) {
    return names.emplace_back(std::string(what) + cluster).c_str();
  };
  const auto text = [](std::u16string_view before, std::u16string_view cluster,
                       std::u16string_view after) -> std::u16string_view {
    return texts.emplace_back(std::u16string(before) + std::u16string(cluster) +
                              std::u16string(after));
  };
  std::vector<Case> rows = kFixedCases;
  for (Case& row : messageRows()) rows.push_back(std::move(row));
  for (Case& row : textEngineRows()) rows.push_back(std::move(row));
  for (Case& row : clickRows()) rows.push_back(std::move(row));
  for (Case& row : keyWalkRows()) rows.push_back(std::move(row));
  for (Case& row : clipboardKeyRows()) rows.push_back(std::move(row));
  const std::vector<Case> habits = editHabitRows();
  rows.insert(rows.end(), habits.begin(), habits.end());
  for (std::size_t i = 0; i < std::size(kClusterNames); ++i) {
    const char* const cluster = kClusterNames[i];
    const std::u16string_view units = testing::kClusters[i];
    const std::size_t n = units.size();
    const std::u16string_view line = text(u"a", units, u"b");
    const std::u16string_view entry = text(u"a", units, u":0000 \r\n");
    rows.push_back({name("RightStepsOverWhole", cluster),
                    Which::Text1,
                    line,
                    {key(Key::Home), key(Key::Right), key(Key::Right)},
                    {line, 1 + n, 1 + n}});
    rows.push_back({name("RightAndShiftRightStepOverWhole", cluster),
                    Which::Text1,
                    line,
                    {key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Left),
                     key(Key::Right, kShift)},
                    {line, 1, 1 + n}});
    rows.push_back({name("LeftStepsBackOverWhole", cluster),
                    Which::Text1,
                    line,
                    {key(Key::Left), key(Key::Left)},
                    {line, 1, 1}});
    rows.push_back({name("DeleteTakesWhole", cluster),
                    Which::Text1,
                    line,
                    {key(Key::Home), key(Key::Right), key(Key::Delete)},
                    {u"ab", 1, 1}});
    rows.push_back({name("BackspaceTakesWhole", cluster),
                    Which::Text1,
                    line,
                    {key(Key::Left), key(Key::Backspace)},
                    {u"ab", 1, 1}});
    rows.push_back({name("Text2RightStepsOverWhole", cluster),
                    Which::Text2,
                    entry,
                    {key(Key::Right), key(Key::Right)},
                    {entry, 1 + n, 1 + n}});
    rows.push_back(
        {name("Text2StepsOverWhole", cluster),
         Which::Text2,
         entry,
         {key(Key::Right), key(Key::Right), key(Key::Right), key(Key::Left), key(Key::Left)},
         {entry, 1, 1}});
    rows.push_back({name("Text2ShiftRightSelectsWhole", cluster),
                    Which::Text2,
                    entry,
                    {key(Key::Right), key(Key::Right, kShift)},
                    {entry, 1, 1 + n}});
  }
  return rows;
}

std::vector<Case> allRows() {
  std::vector<Case> rows = withClusterRows();
  for (Case& c : pointerCases()) rows.push_back(std::move(c));
  return rows;
}

const std::vector<Case> kCases = allRows();

}  // namespace

bool needsWindow(const Step& step) {
  return std::holds_alternative<Compose>(step) || std::holds_alternative<ClickOtherBox>(step) ||
         std::holds_alternative<Tab>(step) || std::holds_alternative<Enter>(step) ||
         std::holds_alternative<DragFromText2>(step);
}

std::span<const Case> cases() {
  return kCases;
}

}  // namespace velorin::contract
