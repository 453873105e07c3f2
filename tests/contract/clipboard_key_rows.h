#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// Every key of an edit box that copies, cuts or pastes, one after the other in Text1: a group
// of its own, joined into the table.
std::vector<Case> clipboardKeyRows();

}  // namespace velorin::contract
