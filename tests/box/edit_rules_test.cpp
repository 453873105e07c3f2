// The edit messages' rule for a requested selection, shared by both boxes.
#include "window/box/edit_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace velorin::box {
namespace {

TEST(EditRulesTest, ASelectionByMessageIsClampedAndKeepsItsCaretEnd) {
  struct Row {
    long start, end;
    std::optional<Selection> wanted;
  };
  const Row rows[] = {
      {2, 5, Selection{2, 5}},   {5, 2, Selection{5, 2}},     {0, -1, Selection{0, 10}},
      {3, 99, Selection{3, 10}}, {99, 99, Selection{10, 10}}, {-1, 4, std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(requestedSelection(r.start, r.end, 10), r.wanted) << r.start << ", " << r.end;
  }
}

}  // namespace
}  // namespace velorin::box
