#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>
#include <span>

namespace velorin::qt {

// A caret move of a box's model, bound to the platform's keys for it and for extending the
// selection with it, so that each platform's own bindings apply.
template <typename Move>
struct KeyMove {
  QKeySequence::StandardKey move;
  QKeySequence::StandardKey select;
  Move command;
};

template <typename Move>
struct MatchedMove {
  Move command;
  bool extend;
};

template <typename Move>
std::optional<MatchedMove<Move>> matchMove(const QKeyEvent& event,
                                           std::span<const KeyMove<Move>> moves) {
  for (const KeyMove<Move>& m : moves) {
    const bool extend = event.matches(m.select);
    if (extend || event.matches(m.move)) return MatchedMove<Move>{m.command, extend};
  }
  return std::nullopt;
}

}  // namespace velorin::qt
