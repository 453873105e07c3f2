#pragma once

#include <string>
#include <string_view>

namespace velorin::cli {

inline constexpr std::u16string_view kProgramName = u"velorin-query";

// --help: the whole description, in Chinese and then in English.
std::u16string_view helpText() noexcept;
// After a wrong command line: the two forms of the command and where to read more.
std::u16string_view usageText() noexcept;
// --version: "velorin-query 1.0.1", the project's version.
std::u16string versionText();

}  // namespace velorin::cli
