#include "query_cli/output.h"

#include <algorithm>
#include <cstring>

namespace velorin::cli {

Output::Output(Stream stream, Encoding encoding)
    : stream_(stream),
      encoding_(encoding),
      console_(isConsole(stream)),
      crlf_(!console_ && kLineEnd.size() == 2),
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

void Output::write(std::u16string_view text) {
  while (!text.empty()) {
    const std::size_t piece = std::min(text.size(), kCapacity);
    char16_t* const at = reserve(piece);
    std::memcpy(at, text.data(), piece * sizeof(char16_t));
    used_ += piece;
    text.remove_prefix(piece);
  }
}

void Output::encode(std::u16string_view units) {
  unsigned char* const start = bytes_.get() + bytesUsed_;
  unsigned char* end = start;
  if (!crlf_) {
    end = encodeText(encoding_, units, start, pendingHigh_);
  } else {
    // Every LF a line end: CR LF takes two bytes for one unit, within the room of a unit.
    for (;;) {
      const std::size_t lf = units.find(u'\n');
      end = encodeText(encoding_, units.substr(0, lf), end, pendingHigh_);
      if (lf == std::u16string_view::npos) break;
      end = encodeText(encoding_, u"\r\n", end, pendingHigh_);
      units.remove_prefix(lf + 1);
    }
  }
  bytesUsed_ += static_cast<std::size_t>(end - start);
}

void Output::spill(bool send) {
  if (!failed()) {
    if (console_) {
      if (used_ != 0) error_ = writeConsole(stream_, buffer_.get(), used_);
    } else {
      if (bytesUsed_ >= kBytesPerWrite) sendBytes();
      encode(std::u16string_view(buffer_.get(), used_));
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
    if (!writer_ || writer_->wait()) error_ = writeBytes(stream_, bytes_.get(), bytesUsed_);
  }
  bytesUsed_ = 0;
}

bool Output::flush() {
  spill(true);
  if (writer_) writer_->wait();
  return !failed();
}

}  // namespace velorin::cli
