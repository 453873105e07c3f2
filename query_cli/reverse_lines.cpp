/*
 * Turns words of codes into the characters they name. take() gathers units in code_ until white
 * space or an argument's end, endCode() looks the word up and writes a character or a table row,
 * and endLine() closes the output line. The gathered word and the flags outlive a take() call, so
 * a code may be cut between two pieces.
 */
#include "query_cli/reverse_lines.h"

#include "conversion/code_forms.h"
#include "query_cli/messages.h"

namespace velorin::cli {

namespace {

// Exactly four digits, so the value fits 16 bits: "D6D0" builds up as 0xD, 0xD6, 0xD6D, 0xD6D0.
std::optional<std::uint16_t> fourHexDigits(std::u16string_view text) noexcept {
  if (text.size() != 4) return std::nullopt;
  unsigned value = 0;
  for (const char16_t c : text) {
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10u;
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10u;
    } else {
      return std::nullopt;
    }
    value = value << 4 | digit;
  }
  return static_cast<std::uint16_t>(value);
}

bool isSpace(char16_t c) noexcept {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
         c == u'\u3000';
}

}  // namespace

std::optional<char16_t> characterOfCode(CodeForm form, std::u16string_view code) noexcept {
  std::optional<std::uint16_t> pattern;
  switch (form) {
    case CodeForm::Quwei:
      pattern = cp936OfZonePosition(code);
      break;
    case CodeForm::Guobiao:
      if (const auto guobiao = fourHexDigits(code)) pattern = cp936OfGuobiao(*guobiao);
      break;
    case CodeForm::Cp936:
      pattern = fourHexDigits(code);
      break;
  }
  if (!pattern) return std::nullopt;
  const char16_t unit = unitOfCp936(*pattern);
  if (unit == 0) return std::nullopt;
  return unit;
}

void ReverseLines::beginSource(const SourceName& source, bool lines) {
  source_ = source;
  countsLines_ = lines;
  line_ = 1;
  // What a source that broke off left behind is no part of this one.
  code_.clear();
  codeTooLong_ = endOfCode_ = lineOpen_ = lineWritten_ = false;
}

bool ReverseLines::endCode() {
  // Runs of spaces arrive here with nothing gathered, and are no error.
  if (code_.empty()) return true;
  const std::optional<char16_t> character =
      codeTooLong_ ? std::nullopt : characterOfCode(form_, code_);
  if (!character) {
    stop();
    // What was converted before the bad code has to appear ahead of the message.
    out_.flush();
    err_.write(notACodeMessage(form_, codeTooLong_ ? code_ + u"…" : code_, source_,
                               countsLines_ ? line_ : 0));
    return false;
  }
  if (table_ != nullptr) {
    table_->row(*character, false);
  } else {
    out_.write(std::u16string_view(&*character, 1));
  }
  lineWritten_ = true;
  code_.clear();
  return true;
}

void ReverseLines::endLine() {
  // An empty input line has had lineOpen_ set by its own LF, so it gives an empty output line;
  // finish() straight after an LF adds none.
  if (lineOpen_ && table_ == nullptr) out_.write(u"\n");
  lineOpen_ = lineWritten_ = false;
}

void ReverseLines::stop() {
  // A line without a character gets no line end, so a bad first code leaves no blank line.
  if (lineWritten_) endLine();
  lineOpen_ = lineWritten_ = false;
}

bool ReverseLines::take(std::u16string_view units) {
  for (const char16_t unit : units) {
    if (endOfCode_) {
      endOfCode_ = false;
      if (!endCode()) return false;
    }
    lineOpen_ = true;
    if (isSpace(unit)) {
      if (!endCode()) return false;
      if (unit == u'\n') {
        endLine();
        // Counted after endCode(), so a bad code right before the LF is reported with its own
        // line.
        ++line_;
      }
    } else if (code_.size() < kLongestShown) {
      code_ += unit;
    } else {
      codeTooLong_ = true;
    }
  }
  return !out_.failed();
}

bool ReverseLines::finish() {
  if (!endCode()) return false;
  endLine();
  return !out_.failed();
}

}  // namespace velorin::cli
