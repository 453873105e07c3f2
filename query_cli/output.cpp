#include "query_cli/output.h"

#include <algorithm>
#include <cstring>

#include "query_cli/utf8_encoder.h"

namespace velorin::cli {

Output::Output(Stream stream)
    : stream_(stream),
      console_(isConsole(stream)),
      buffer_(new char16_t[kCapacity]),
      bytes_(console_ ? nullptr : new unsigned char[kBytesPerWrite + kByteCapacity]) {}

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
  return !failed();
}

char16_t* Output::reserve(std::size_t units) {
  if (kCapacity - used_ < units) spill(false);
  return buffer_.get() + used_;
}

unsigned char* Output::reserveBytes(std::size_t) {
  // Afterwards fewer than kBytesPerWrite bytes wait, which leaves kByteCapacity free.
  if (used_ != 0 || bytesUsed_ >= kBytesPerWrite) spill(false);
  return bytes_.get() + bytesUsed_;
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

void Output::spill(bool send) {
  if (!failed()) {
    if (console_) {
      failed_ = used_ != 0 && !writeConsole(stream_, buffer_.get(), used_);
    } else {
      if (bytesUsed_ >= kBytesPerWrite) sendBytes();
      unsigned char* const end = encodeUtf8(std::u16string_view(buffer_.get(), used_),
                                            bytes_.get() + bytesUsed_, pendingHigh_);
      bytesUsed_ = static_cast<std::size_t>(end - bytes_.get());
      if (bytesUsed_ >= kBytesPerWrite || send) sendBytes();
    }
  }
  used_ = 0;
}

void Output::sendBytes() {
  constexpr std::size_t kBufferSize = kBytesPerWrite + kByteCapacity;
  if (bytesUsed_ >= kBytesPerWrite && !failed()) {
    // A full buffer, and more to come: to the writer's thread, made on first need.
    if (!writer_) writer_ = std::make_unique<BackgroundWriter>(stream_, kBufferSize);
    bytes_ = writer_->swap(std::move(bytes_), bytesUsed_);
  } else if (bytesUsed_ != 0 && !failed()) {
    // The rest goes out after everything handed over before it.
    if (!writer_ || writer_->wait()) failed_ = !writeBytes(stream_, bytes_.get(), bytesUsed_);
  }
  bytesUsed_ = 0;
}

bool Output::flush() {
  spill(true);
  if (writer_) writer_->wait();
  return !failed();
}

}  // namespace velorin::cli
