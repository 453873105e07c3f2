#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// The rows of undo by kinds of step, the platforms' own keys and word rules, and characters
// made of several code points under the caret: a group of its own, joined into the table.
std::vector<Case> editHabitRows();

}  // namespace velorin::contract
