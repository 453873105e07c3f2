#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// Walks by the keys, a row for each step taken so far, so that every step's text and selection
// is checked where it is reached: through Text2's log by the keys that move and select, and
// through Text1 by undo and both redo keys. A group of its own, joined into the table.
std::vector<Case> keyWalkRows();

}  // namespace velorin::contract
