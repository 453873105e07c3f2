#pragma once

#include "query_cli/output.h"
#include "query_cli/text_consumer.h"

namespace velorin::cli {

// The window's result lines: for every input line the entries the window would put in its
// results box, then LF instead of its CR LF. An input line without entries gives an empty
// line, so that output line n always belongs to input line n.
class EntryLines : public TextConsumer {
 public:
  explicit EntryLines(Output& out) : out_(out) {}
  bool take(std::u16string_view units) override;
  bool finish() override;
  void stop() override;

 private:
  // Converts in blocks that fit the output's room, line ends included; Entries writes them
  // as the output takes them: UTF-16 for a console, bytes in its encoding for everything else.
  template <class Entries>
  void convert(std::u16string_view units);
  void endLine();

  Output& out_;
  bool lineOpen_ = false;     // a unit of the current line has come
  bool lineWritten_ = false;  // and an entry
};

}  // namespace velorin::cli
