// Copy, cut and paste by each of their keys in Text1. Each row starts where the one before
// ended, with its text and its clipboard, so that the rows read as one sequence.
#include "clipboard_key_rows.h"

#include "row_words.h"

namespace velorin::contract {

std::vector<Case> clipboardKeyRows() {
  using namespace rows;  // NOLINT(google-build-using-namespace)
  return {
      {"CtrlCCopiesTheSelection",
       Which::Text1,
       u"中国ab",
       {SelectByMessage{0, 2}, key(Key::C, kControl)},
       {u"中国ab", 0, 2, u"中国"}},
      {"ShiftInsertPastesAtTheCaret",
       Which::Text1,
       u"中国ab",
       {SelectByMessage{4, 4}, key(Key::Insert, kShift)},
       {u"中国ab中国", 6, 6, u"中国"},
       u"中国"},
      {"CtrlXCutsTheSelection",
       Which::Text1,
       u"中国ab中国",
       {SelectByMessage{2, 3}, key(Key::X, kControl)},
       {u"中国b中国", 2, 2, u"a"},
       u"中国"},
      {"CtrlVPastesOverTheSelection",
       Which::Text1,
       u"中国b中国",
       {SelectByMessage{0, 2}, key(Key::V, kControl)},
       {u"ab中国", 1, 1, u"a"},
       u"a"},
      {"CtrlInsertCopiesTheSelection",
       Which::Text1,
       u"ab中国",
       {SelectByMessage{1, 3}, key(Key::Insert, kControl)},
       {u"ab中国", 1, 3, u"b中"},
       u"a"},
      {"ShiftDeleteCutsTheSelection",
       Which::Text1,
       u"ab中国",
       {SelectByMessage{3, 4}, key(Key::Delete, kShift)},
       {u"ab中", 3, 3, u"国"},
       u"b中"},
  };
}

}  // namespace velorin::contract
