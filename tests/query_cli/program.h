#pragma once

#include <string>
#include <vector>

namespace velorin::testing {

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output, bytes as written
  std::string err;
};

// Runs the built velorin-query with `arguments` (UTF-8), `input` on its standard input through
// a file, and its output into files, as a shell would.
ProgramRun runQuery(const std::vector<std::string>& arguments, const std::string& input = {},
                    const char* outputPath = nullptr);

}  // namespace velorin::testing
