#include "query_cli/table_rows.h"

#include "conversion/code_forms.h"
#include "conversion/code_text.h"
#include "conversion/cp936.h"
#include "conversion/entry.h"

namespace velorin::cli {

namespace {

std::u16string_view headerOf(Column column) {
  switch (column) {
    case Column::Char:
      return u"字符";
    case Column::Unicode:
      return u"Unicode";
    case Column::Quwei:
      return u"区位码";
    case Column::Guobiao:
      return u"国标码";
    case Column::Cp936:
      break;
  }
  return u"机内码";
}

char16_t* putHex(unsigned value, int minimumDigits, char16_t* out) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  int digits = 1;
  while (value >> (4 * digits) != 0) ++digits;
  if (digits < minimumDigits) digits = minimumDigits;
  for (int i = digits - 1; i >= 0; --i) *out++ = kDigits[(value >> (4 * i)) & 0xFu];
  return out;
}

char16_t* putText(std::u16string_view text, char16_t* out) {
  for (const char16_t c : text) *out++ = c;
  return out;
}

// Room for one cell and the tab or line end after it: no cell is longer than eight units
// ("U+10FFFF", "0-310-96"). A row may have any number of cells: columns can be repeated.
constexpr std::size_t kMaxCell = 9;

bool isSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

TableRows::TableRows(std::vector<Column> columns, bool all, Output& out)
    : columns_(std::move(columns)), all_(all), out_(out) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i != 0) out_.write(u"\t");
    out_.write(headerOf(columns_[i]));
  }
  out_.write(u"\n");
}

void TableRows::row(char32_t codePoint, bool onlyWithEntry) {
  // Only a unit of the code page has an entry; the entry gives the zone-position text as the
  // window writes it, the table of the code page the other two writings.
  char16_t entry[kMaxEntryLength];
  const bool bmp = codePoint < 0x10000;
  const char16_t unit = bmp ? static_cast<char16_t>(codePoint) : u'\0';
  const char16_t* const entryEnd = bmp ? writeEntry(unit, entry) : entry;
  const bool hasEntry = entryEnd != entry;
  if (onlyWithEntry && !hasEntry) return;
  const std::uint16_t pattern = kCp936Bytes[unit];

  for (std::size_t i = 0; i < columns_.size(); ++i) {
    char16_t* out = out_.reserve(kMaxCell);
    switch (columns_[i]) {
      case Column::Char:
        // A control character would break the row, half a surrogate pair is no character.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || isSurrogate(codePoint)) {
          break;
        }
        if (bmp) {
          *out++ = unit;
        } else {
          *out++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
          *out++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        break;
      case Column::Unicode:
        out = putText(u"U+", out);
        out = putHex(codePoint, 4, out);
        break;
      case Column::Quwei:
        // The entry without its character, colon and closing space.
        if (hasEntry) out = putText(std::u16string_view(entry + 2, entryEnd - 1), out);
        break;
      case Column::Guobiao:
        if (hasEntry) {
          if (const auto guobiao = guobiaoOfCp936(pattern)) out = putHex(*guobiao, 4, out);
        }
        break;
      case Column::Cp936:
        if (hasEntry) out = putText(codeText(cp936Code(unit)), out);
        break;
    }
    *out++ = i + 1 == columns_.size() ? u'\n' : u'\t';
    out_.commit(out);
  }
}

void TableRows::rowIfListed(char32_t codePoint) {
  if (codePoint == u'\n' || codePoint == u'\r') return;
  row(codePoint, !all_);
}

bool TableRows::take(std::u16string_view units) {
  for (const char16_t unit : units) {
    if (pendingHigh_ != 0) {
      const char16_t high = pendingHigh_;
      pendingHigh_ = 0;
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        rowIfListed(0x10000 + ((high - 0xD800u) << 10) + (unit - 0xDC00u));
        continue;
      }
      rowIfListed(high);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      pendingHigh_ = unit;
    } else {
      rowIfListed(unit);
    }
  }
  return !out_.failed();
}

void TableRows::endArgument() {
  if (pendingHigh_ != 0) rowIfListed(pendingHigh_);
  pendingHigh_ = 0;
}

bool TableRows::finish() {
  endArgument();
  return !out_.failed();
}

}  // namespace velorin::cli
