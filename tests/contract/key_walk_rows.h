#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// A walk through Text2's log by the keys, a row for each step taken so far, so that every
// step's selection is checked where it is reached: a group of its own, joined into the table.
std::vector<Case> keyWalkRows();

}  // namespace velorin::contract
