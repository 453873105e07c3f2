#include "text_engine_rows.h"

#include "row_words.h"

namespace velorin::contract {

namespace {

using namespace rows;  // NOLINT(google-build-using-namespace)

// Two Hebrew words: שלום 0-3, the space 4, עולם 5-8.
constexpr std::u16string_view kHebrew = u"שלום עולם";

}  // namespace

std::vector<Case> textEngineRows() {
  // A line that begins right to left is laid out from the right on Linux, and its arrows
  // step logically, as the platform's line edit does: Right goes back towards the start.
  return {
      {"RightInARightToLeftLineStepsBackOnLinux",
       Which::Text1,
       kHebrew,
       {Press{Key::Right}, Press{Key::Right}},
       {kHebrew, 7, 7},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"CtrlRightInARightToLeftLineGoesBackAWordOnLinux",
       Which::Text1,
       kHebrew,
       {Press{Key::Right, kControl}, Press{Key::Left, kShift}},
       {kHebrew, 5, 6},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      // The left part of a right-to-left letter is its end.
      {"AClickAtTheLeftOfARightToLeftLetterPutsTheCaretAfterItOnLinux",
       Which::Text1,
       kHebrew,
       {Click{{1, Part::Before}}},
       {kHebrew, 2, 2},
       std::nullopt,
       0,
       0,
       Platform::Linux},
      {"ADragLeftwardsInARightToLeftLineSelectsForwardOnLinux",
       Which::Text1,
       kHebrew,
       {Drag{{0, Part::Before}, {2, Part::Before}}},
       {kHebrew, 1, 3},
       std::nullopt,
       0,
       0,
       Platform::Linux},
  };
}

}  // namespace velorin::contract
