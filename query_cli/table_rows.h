#pragma once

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

  std::vector<Column> columns_;
  bool all_;
  Output& out_;
  char16_t pendingHigh_ = 0;
};

}  // namespace velorin::cli
