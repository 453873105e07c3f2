/*
 * Turns the window contract's values into short readable text for failure messages. The control
 * names do more than that: the model test also matches them against the layout table, so they must
 * stay equal to the names there.
 */
#include "window_contract.h"

#include <algorithm>

#include "tests/support/show_text.h"

namespace velorin::window_contract {

using velorin::testing::show;

std::string_view nameOf(Control control) {
  switch (control) {
    case Control::Text1:
      return "Text1";
    case Control::Text2:
      return "Text2";
    case Control::Command1:
      return "Command1";
    case Control::Command2:
      return "Command2";
    case Control::Command3:
      return "Command3";
    case Control::Command4:
      return "Command4";
  }
  return "?";
}

std::string differenceOf(std::u16string_view expected, std::u16string_view actual) {
  if (expected == actual) return {};
  // Stops at the end of the shorter text, so when one text begins the other, they part at the
  // shorter one's length.
  const auto at = static_cast<std::size_t>(
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
      expected.begin());
  // A little before the parting, so that the reader sees where it is.
  const std::size_t from = at > 8 ? at - 8 : 0;
  constexpr std::size_t kShown = 40;
  // Both excerpts start at the same unit: texts that part at unit 20 are shown from unit 12, up to
  // 40 units each. The full sizes reveal a difference in length that the excerpts may not reach.
  return "expected " + std::to_string(expected.size()) + " units, got " +
         std::to_string(actual.size()) + "; from unit " + std::to_string(from) + ": expected \"" +
         show(expected.substr(from, kShown)) + "\", got \"" +
         show(actual.substr(std::min(from, actual.size()), kShown)) + "\"";
}

std::string describe(const BoxState& state) {
  const std::string text =
      state.text.size() > 40
          ? show(state.text.substr(0, 40)) + "... (" + std::to_string(state.text.size()) + " units)"
          : show(state.text);
  return "{\"" + text + "\", " + std::to_string(state.start) + ", " + std::to_string(state.length) +
         "}";
}

}  // namespace velorin::window_contract
