#include "query_cli/output.h"

#include <algorithm>
#include <cstring>

#include "query_cli/utf8_encoder.h"

namespace velorin::cli {

Output::Output(Stream stream)
    : stream_(stream),
      console_(isConsole(stream)),
      buffer_(new char16_t[kCapacity]),
      bytes_(console_ ? nullptr : new unsigned char[maxUtf8Bytes(kCapacity) + 3]) {}

// What was gathered before an early return still goes out.
Output::~Output() {
  finish();
}

bool Output::finish() {
  flush();
  if (pendingHigh_ != 0) {
    pendingHigh_ = 0;
    write(u"\uFFFD");
    flush();
  }
  return !failed_;
}

char16_t* Output::reserve(std::size_t units) {
  if (kCapacity - used_ < units) flush();
  return buffer_.get() + used_;
}

void Output::write(std::u16string_view text) {
  while (!text.empty()) {
    const std::size_t piece = std::min(text.size(), kCapacity);
    char16_t* const at = reserve(piece);
    std::memcpy(at, text.data(), piece * sizeof(char16_t));
    used_ += piece;
    text.remove_prefix(piece);
  }
}

bool Output::flush() {
  if (used_ != 0 && !failed_) {
    if (console_) {
      failed_ = !writeConsole(stream_, buffer_.get(), used_);
    } else {
      unsigned char* const end =
          encodeUtf8(std::u16string_view(buffer_.get(), used_), bytes_.get(), pendingHigh_);
      failed_ = !writeBytes(stream_, bytes_.get(), static_cast<std::size_t>(end - bytes_.get()));
    }
  }
  used_ = 0;
  return !failed_;
}

}  // namespace velorin::cli
