#pragma once

#include <string>
#include <string_view>

#include "window_ops/window_ops.h"

namespace velorin {

// "关于 " and the application title.
std::u16string aboutTitle(std::u16string_view appTitle);

// Name, an empty line, what the program is for, the version and the copyright line.
std::u16string aboutText(const Version& version);

}  // namespace velorin
