#pragma once

#include <string>
#include <string_view>

namespace velorin::cli {

inline constexpr std::u16string_view kProgramName = u"velorin-query";

// --help: the whole description, in Chinese and then in English.
std::u16string_view helpText() noexcept;
// After a wrong command line: where to read more.
std::u16string_view usageHint() noexcept;
// --version: "velorin-query 1.0.1", the project's version, and the copyright line.
std::u16string versionText();

}  // namespace velorin::cli
