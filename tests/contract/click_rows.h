#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// The rows of a click: where it puts the caret, what Shift adds to it, a plain drag, and what
// a double and a triple click take in each box: a group of its own, joined into the table.
std::vector<Case> clickRows();

}  // namespace velorin::contract
