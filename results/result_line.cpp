/*
 * Builds the entries of a text in one pass, as UTF-16 or UTF-8 through one shared template. The
 * caller provides the buffer; makeResultLine sizes its own for the worst case and cuts it
 * afterwards.
 */
#include "results/result_line.h"

#include "conversion/entry.h"

namespace velorin {

ResultLine makeResultLine(std::u16string_view trimmedInput) {
  ResultLine line;
  // Room for the longest possible line up front, so that nothing already written is copied.
  line.text.resize(trimmedInput.size() * kMaxEntryLength + 2);
  char16_t* const begin = line.text.data();
  char16_t* out = writeEntries(trimmedInput, begin, line.entries);
  // No CR LF without entries: query() takes empty text to mean nothing was found.
  if (out != begin) {
    *out++ = u'\r';
    *out++ = u'\n';
  }
  line.text.resize(static_cast<std::size_t>(out - begin));
  return line;
}

namespace {

template <class Unit>
Unit* writeEntriesIn(std::u16string_view units, Unit* out, std::size_t& entries) noexcept {
  std::size_t count = 0;
  for (const char16_t ch : units) {
    Unit* const next = writeEntryIn(ch, out);
    // An unmoved pointer means the character had no entry, so three units with one such add 2.
    count += next != out;
    out = next;
  }
  entries += count;
  return out;
}

}  // namespace

char16_t* writeEntries(std::u16string_view units, char16_t* out, std::size_t& entries) noexcept {
  return writeEntriesIn(units, out, entries);
}

unsigned char* writeEntriesUtf8(std::u16string_view units, unsigned char* out,
                                std::size_t& entries) noexcept {
  return writeEntriesIn(units, out, entries);
}

}  // namespace velorin
