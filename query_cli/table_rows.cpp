#include "query_cli/table_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "conversion/cp936.h"
#include "conversion/entry.h"
#include "unicode/utf16.h"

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

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Four hexadecimal digits, the writing of every code and of most code points.
template <class Unit>
Unit* putHex4(unsigned value, Unit* out) {
  out[0] = static_cast<Unit>(kHexDigits[value >> 12 & 0xFu]);
  out[1] = static_cast<Unit>(kHexDigits[value >> 8 & 0xFu]);
  out[2] = static_cast<Unit>(kHexDigits[value >> 4 & 0xFu]);
  out[3] = static_cast<Unit>(kHexDigits[value & 0xFu]);
  return out + 4;
}

// At least four digits: a code point past the BMP takes five or six.
template <class Unit>
Unit* putCodePointHex(char32_t value, Unit* out) {
  if (value >= 0x100000) *out++ = static_cast<Unit>(kHexDigits[value >> 20 & 0xFu]);
  if (value >= 0x10000) *out++ = static_cast<Unit>(kHexDigits[value >> 16 & 0xFu]);
  return putHex4(value & 0xFFFFu, out);
}

// A code point as UTF-16 or as UTF-8.
char16_t* putCharacter(char32_t cp, char16_t* out) {
  if (cp < utf16::kFirstSupplementary) {
    *out++ = static_cast<char16_t>(cp);
  } else {
    *out++ = utf16::highOf(cp);
    *out++ = utf16::lowOf(cp);
  }
  return out;
}
unsigned char* putCharacter(char32_t cp, unsigned char* out) {
  if (cp < 0x80) {
    *out++ = static_cast<unsigned char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<unsigned char>(0xC0 | cp >> 6);
    *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<unsigned char>(0xE0 | cp >> 12);
    *out++ = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<unsigned char>(0xF0 | cp >> 18);
    *out++ = static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Room for one cell and the tab or line end after it: no cell is longer than eight units or
// bytes ("U+10FFFF", "0-310-96"), and the zone-position text may write four past its end.
constexpr std::size_t kMaxCell = 13;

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
  // UTF-8 output takes the row as bytes straight away, everything else as UTF-16.
  if (out_.takesUtf8()) {
    writeRow<unsigned char>(codePoint, onlyWithEntry);
  } else {
    writeRow<char16_t>(codePoint, onlyWithEntry);
  }
}

template <class Unit>
Unit* TableRows::writeCells(char32_t codePoint, std::uint16_t pattern, std::size_t first,
                            std::size_t last, Unit* out) const {
  // Only a unit of the code page has an entry, as the window gives it: a two-byte code whose
  // hexadecimal writing has four digits. The entry's zone-position text is the quwei cell, the
  // table of the code page gives the other two writings.
  const bool hasEntry = pattern >= 0x1000;
  // 国标码 exists where both bytes lie in A1..FE, GB2312's grid (guobiaoOfCp936, here inline).
  const bool inGrid = (pattern >> 8) >= 0xA1 && (pattern >> 8) <= 0xFE &&
                      (pattern & 0xFFu) >= 0xA1 && (pattern & 0xFFu) <= 0xFE;
  // A control character would break the row, half a surrogate pair is no character.
  const bool printable = codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0) &&
                         !utf16::isSurrogate(codePoint);
  for (std::size_t i = first; i < last; ++i) {
    switch (columns_[i]) {
      case Column::Char:
        if (printable) out = putCharacter(codePoint, out);
        break;
      case Column::Unicode:
        *out++ = static_cast<Unit>(u'U');
        *out++ = static_cast<Unit>(u'+');
        out = putCodePointHex(codePoint, out);
        break;
      case Column::Quwei:
        if (hasEntry) out = writeZonePositionIn(pattern, out);
        break;
      case Column::Guobiao:
        if (inGrid) out = putHex4(pattern - 0x8080u, out);
        break;
      case Column::Cp936:
        // The code's hexadecimal writing, four digits for every code with an entry.
        if (hasEntry) out = putHex4(pattern, out);
        break;
    }
    if (i + 1 != columns_.size()) {
      *out++ = static_cast<Unit>(u'\t');
    } else if constexpr (std::is_same_v<Unit, char16_t>) {
      *out++ = u'\n';  // spelt as the output must on the way out
    } else {
      for (const char16_t c : out_.lineEnd()) *out++ = static_cast<unsigned char>(c);
    }
  }
  return out;
}

template <class Unit>
void TableRows::writeRow(char32_t codePoint, bool onlyWithEntry) {
  const bool bmp = codePoint < 0x10000;
  // A row depends on its character alone: made once, it is copied from then on, which is what
  // makes a table nearly as fast as the entries. The row says, too, that a character without
  // an entry has none, so that the code page's table need not be read again.
  constexpr std::size_t kRowBytes = kCachedRowUnits * sizeof(Unit);
  constexpr std::size_t kRowUnits = kCachedRowUnits - 1;
  constexpr Unit kTooLong = kRowUnits + 1;
  constexpr Unit kNoEntry = kRowUnits + 2;
  Unit* cached = nullptr;
  if (bmp && columns_.size() <= kCachedColumns) {
    if (rows_ == nullptr) {
      // calloc: the pages stay untouched, and cost no memory, until a character needs them.
      rows_.reset(static_cast<unsigned char*>(std::calloc(0x10000, kRowBytes)));
      if (rows_ == nullptr) throw std::bad_alloc();
    }
    cached = reinterpret_cast<Unit*>(rows_.get() + codePoint * kRowBytes);
    const Unit length = cached[kRowUnits];
    if (length != 0 && length <= kRowUnits) {
      Unit* const out = out_.reserveUnits<Unit>(kRowUnits);
      std::memcpy(out, cached, kRowUnits * sizeof(Unit));
      out_.commitUnits(out + length);
      return;
    }
    if (length == kNoEntry && onlyWithEntry) return;
  }
  const std::uint16_t pattern = bmp ? kCp936Bytes[codePoint] : 0;
  if (onlyWithEntry && pattern < 0x1000) {
    if (cached != nullptr) cached[kRowUnits] = kNoEntry;
    return;
  }
  // Only rows with an entry are kept: a kept row is written whether or not an entry is asked for.
  if (cached != nullptr && cached[kRowUnits] != kTooLong && pattern >= 0x1000) {
    Unit row[kCachedColumns * kMaxCell];
    const auto size =
        static_cast<std::size_t>(writeCells(codePoint, pattern, 0, columns_.size(), row) - row);
    if (size <= kRowUnits) {
      std::memcpy(cached, row, size * sizeof(Unit));
      cached[kRowUnits] = static_cast<Unit>(size);
      Unit* const out = out_.reserveUnits<Unit>(kRowUnits);
      std::memcpy(out, row, size * sizeof(Unit));
      out_.commitUnits(out + size);
      return;
    }
    // Too long to keep (a row of long cells): written each time instead.
    cached[kRowUnits] = kTooLong;
  }
  // Rows of many columns go out in several pieces, each within the output's room.
  constexpr std::size_t kColumnsAPiece =
      (std::is_same_v<Unit, char16_t> ? Output::kCapacity : Output::kByteCapacity) / kMaxCell;
  for (std::size_t first = 0; first < columns_.size(); first += kColumnsAPiece) {
    const std::size_t last = std::min(columns_.size(), first + kColumnsAPiece);
    Unit* const out = out_.reserveUnits<Unit>((last - first) * kMaxCell);
    out_.commitUnits(writeCells(codePoint, pattern, first, last, out));
  }
}

void TableRows::rowIfListed(char32_t codePoint) {
  if (codePoint == u'\n' || codePoint == u'\r') return;
  row(codePoint, !all_);
}

bool TableRows::take(std::u16string_view units) {
  // The row of a character a little ahead is fetched while this one is written.
  constexpr std::size_t kAhead = 8;
  const std::size_t rowBytes = out_.takesUtf8() ? kCachedRowUnits : kCachedRowUnits * 2;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (rows_ != nullptr && i + kAhead < units.size()) {
      __builtin_prefetch(rows_.get() + units[i + kAhead] * rowBytes);
    }
    if (pendingHigh_ != 0) {
      const char16_t high = pendingHigh_;
      pendingHigh_ = 0;
      if (utf16::isLowSurrogate(unit)) {
        rowIfListed(utf16::combine(high, unit));
        continue;
      }
      rowIfListed(high);
    }
    if (utf16::isHighSurrogate(unit)) {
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
