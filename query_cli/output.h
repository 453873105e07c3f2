#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "query_cli/background_writer.h"
#include "query_cli/standard_streams.h"
#include "query_cli/utf8_encoder.h"

namespace velorin::cli {

// Text for standard output or standard error, gathered as UTF-16 and sent in large pieces:
// to a Windows console as UTF-16, to everything else (a pipe, a file, a Linux terminal) as
// UTF-8. Once a write has failed, nothing more is sent and failed() says so.
class Output {
 public:
  // The most a single reserve() may ask for. Small, so that the text is still in the first
  // level cache when it is encoded; the bytes go out in larger pieces.
  static constexpr std::size_t kCapacity = 1 << 12;
  static constexpr std::size_t kByteCapacity = maxUtf8Bytes(kCapacity);

  explicit Output(Stream stream);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for `units` (at most kCapacity) at the end of the buffer; commit() says how much of
  // it was filled. Writers fill it in place, so nothing is copied on the way.
  char16_t* reserve(std::size_t units);
  void commit(char16_t* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  // The same for UTF-8 bytes (at most kByteCapacity), where the output is no console: text
  // written before them goes first.
  unsigned char* reserveBytes(std::size_t bytes);
  void commitBytes(unsigned char* end) noexcept {
    bytesUsed_ = static_cast<std::size_t>(end - bytes_.get());
  }
  bool console() const noexcept { return console_; }

  void write(std::u16string_view text);
  // Sends everything gathered; false once anything failed to go out.
  bool flush();
  // flush(), and a high surrogate left without its partner goes out as U+FFFD.
  bool finish();
  bool failed() const noexcept { return failed_ || (writer_ && writer_->failed()); }

 private:
  static constexpr std::size_t kBytesPerWrite = 1 << 18;

  // Makes room in the text buffer: encodes it, and sends the bytes once there are enough.
  void spill(bool send);
  void sendBytes();

  Stream stream_;
  bool console_;
  bool failed_ = false;
  std::unique_ptr<char16_t[]> buffer_;
  std::size_t used_ = 0;
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t bytesUsed_ = 0;
  char16_t pendingHigh_ = 0;  // a high surrogate whose partner is still to come
  // Made when the first full buffer of bytes goes out: a short output needs no thread.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace velorin::cli
