#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "query_cli/options.h"
#include "query_cli/output.h"
#include "query_cli/text_consumer.h"

namespace velorin::cli {

// The table: a header, then one tab-separated row a character. Without `all` only the
// characters the window gives an entry appear; with it every character, the codes of those
// without an entry left empty. Line ends make no row.
class TableRows : public TextConsumer {
 public:
  TableRows(std::vector<Column> columns, bool all, Output& out);
  bool take(std::u16string_view units) override;
  void endArgument() override;
  bool finish() override;
  void stop() override { pendingHigh_ = 0; }

  // The row of one character; none when `onlyWithEntry` and the character has no entry.
  void row(char32_t codePoint, bool onlyWithEntry);

 private:
  void rowIfListed(char32_t codePoint);
  // Unit: unsigned char for UTF-8 output, char16_t for everything else.
  template <class Unit>
  void writeRow(char32_t codePoint, bool onlyWithEntry);
  template <class Unit>
  Unit* writeCells(char32_t codePoint, std::uint16_t pattern, std::size_t first, std::size_t last,
                   Unit* out) const;

  // The rows of BMP characters once written, for tables of a few columns: 32 units each, the
  // last one the row's length (0: not yet written). 32 bytes of UTF-8 hold the row of all five
  // columns, and keep the rows of the 6,763 GB2312 hanzi within 220 KB of cache.
  static constexpr std::size_t kCachedRowUnits = 32;
  static constexpr std::size_t kCachedColumns = 8;
  struct Free {
    void operator()(unsigned char* p) const noexcept { std::free(p); }
  };
  std::unique_ptr<unsigned char, Free> rows_;

  std::vector<Column> columns_;
  bool all_;
  Output& out_;
  char16_t pendingHigh_ = 0;
};

}  // namespace velorin::cli
