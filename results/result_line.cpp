#include "results/result_line.h"

#include "conversion/entry.h"

namespace velorin {

ResultLine makeResultLine(std::u16string_view trimmedInput) {
  ResultLine line;
  // Room for the longest possible line up front, so that nothing already written is copied.
  line.text.resize(trimmedInput.size() * kMaxEntryLength + 2);
  char16_t* const begin = line.text.data();
  char16_t* out = writeEntries(trimmedInput, begin, line.entries);
  if (out != begin) {
    *out++ = u'\r';
    *out++ = u'\n';
  }
  line.text.resize(static_cast<std::size_t>(out - begin));
  return line;
}

char16_t* writeEntries(std::u16string_view units, char16_t* out, std::size_t& entries) noexcept {
  std::size_t count = 0;
  for (const char16_t ch : units) {
    char16_t* const next = writeEntry(ch, out);
    count += next != out;
    out = next;
  }
  entries += count;
  return out;
}

}  // namespace velorin
