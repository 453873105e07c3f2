/*
 * Works out the expected result of one query: trims plain spaces, turns each character into its
 * code text, writes an entry where that has at least four units, and closes a non-empty line with
 * CR LF.
 */
#include "tests/support/reference_query.h"

#include <limits>

#include "conversion/code_text.h"
#include "conversion/cp936.h"
#include "conversion/h2d.h"

namespace velorin::testing {

ReferenceQuery referenceQuery(std::u16string_view input) {
  std::size_t first = 0;
  std::size_t last = input.size();
  while (first < last && input[first] == u' ') ++first;
  while (last > first && input[last - 1] == u' ') --last;

  ReferenceQuery result;
  if (first == last) {
    result.emptyInput = true;
    return result;
  }
  for (std::size_t i = first; i < last; ++i) {
    const char16_t ch = input[i];
    const std::u16string code = codeText(cp936Code(ch));
    if (code.size() < 4) continue;
    // For 中 the code D6D0 splits into D6 and D0, which become 54 and 48, giving 中:5448 and a
    // space.
    result.line += std::u16string(1, ch) + u":" + h2d(code.substr(0, 2)) +
                   h2d(code.substr(code.size() - 2)) + u" ";
    ++result.entries;
  }
  if (!result.line.empty()) result.line += u"\r\n";
  return result;
}

std::int32_t referenceTotal(std::int32_t before, std::int64_t added) {
  const std::int64_t sum = std::int64_t{before} + added;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum > kMax ? kMax : sum);
}

}  // namespace velorin::testing
