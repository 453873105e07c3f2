#pragma once

#include <vector>

#include "contract.h"

namespace velorin::contract {

// Text that the platform's text engine orders: a line that begins in a right-to-left script.
std::vector<Case> textEngineRows();

}  // namespace velorin::contract
