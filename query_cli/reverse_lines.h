#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "query_cli/options.h"
#include "query_cli/output.h"
#include "query_cli/table_rows.h"
#include "query_cli/text_consumer.h"

namespace velorin::cli {

// The character a code in `form` names: "5448", "0-310-96" (quwei), "5650" (gb), "D6D0"
// (cp936, either case). Nothing for a code no character has.
std::optional<char16_t> characterOfCode(CodeForm form, std::u16string_view code) noexcept;

// --reverse: codes separated by white space in, for every input line its characters out on one
// line, or as rows of `table` when there is one. The first code that names no character is
// reported with its line, and ends the run.
class ReverseLines : public TextConsumer {
 public:
  ReverseLines(CodeForm form, Output& out, Output& err, TableRows* table)
      : form_(form), out_(out), err_(err), table_(table) {}
  void beginSource(const SourceName& source, bool lines) override;
  bool take(std::u16string_view units) override;
  void endArgument() override { endOfCode_ = true; }
  bool finish() override;
  void stop() override;

 private:
  // No code is this long: a longer word is shown cut to it in the message.
  static constexpr std::size_t kLongestShown = 16;

  bool endCode();
  void endLine();

  CodeForm form_;
  SourceName source_;
  bool countsLines_ = false;
  Output& out_;
  Output& err_;
  TableRows* table_;
  std::u16string code_;
  bool codeTooLong_ = false;
  bool endOfCode_ = false;    // an argument ended: the next unit starts a new code
  bool lineOpen_ = false;     // a unit of the current line has come
  bool lineWritten_ = false;  // and a character
  std::uint64_t line_ = 1;
};

}  // namespace velorin::cli
