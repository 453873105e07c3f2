// Random UTF-16 into Query on the in-memory window, checked against the plain working.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/memory_window.h"
#include "tests/support/reference_query.h"

using velorin::TextBox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks how the query is started and where the totals begin, so that the
  // limit is reached too; the rest is the input, two bytes a code unit.
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  std::u16string input;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    input.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  }

  velorin::testing::MemoryForm f;
  const std::int32_t startChars = (mode & 1) ? INT32_MAX - (mode >> 2) : 0;
  const std::int32_t startQueries = (mode & 1) ? INT32_MAX - (mode >> 7) : 0;
  f.form.totals().lngCharCount = startChars;
  f.form.totals().lngQueryCount = startQueries;
  (mode & 2) ? f.clickStart(input) : f.pressEnter(input);

  const velorin::testing::ReferenceQuery expected = velorin::testing::referenceQuery(input);
  const auto& text2 = f.window.box(TextBox::Text2);
  const auto& totals = f.form.totals();
  bool ok = text2.text == expected.line;
  if (expected.emptyInput) {
    ok = ok && f.window.messages().size() == 1 && totals.lngCharCount == startChars &&
         totals.lngQueryCount == startQueries;
  } else {
    ok = ok && f.window.messages().empty() &&
         totals.lngCharCount == velorin::testing::referenceTotal(startChars, expected.entries) &&
         totals.lngQueryCount ==
             velorin::testing::referenceTotal(startQueries, expected.line.empty() ? 0 : 1) &&
         totals.lngLastLen == expected.line.size() && text2.selLength == expected.line.size();
  }
  if (!ok) std::abort();
  return 0;
}
