#pragma once

#include <string>
#include <vector>

namespace velorin::testing {

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output, bytes as written
  std::string err;
};

// Runs the built velorin-query with `arguments` (bytes, UTF-8 unless the locale says other),
// `input` on its standard input through a file, and its output into files, as a shell would,
// in the locale `locale` (LC_ALL).
ProgramRun runQuery(const std::vector<std::string>& arguments, const std::string& input = {},
                    const char* outputPath = nullptr, const char* locale = "C.UTF-8");

// The same in `locale`, writing to files.
inline ProgramRun runQueryIn(const char* locale, const std::vector<std::string>& arguments,
                             const std::string& input = {}) {
  return runQuery(arguments, input, nullptr, locale);
}

}  // namespace velorin::testing
