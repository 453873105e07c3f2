#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#include "query_cli/background_writer.h"
#include "query_cli/codec/encoders.h"
#include "query_cli/encoding.h"
#include "query_cli/standard_streams.h"

namespace velorin::cli {

// Text for standard output or standard error, gathered as UTF-16 and sent in large pieces:
// to a Windows console as UTF-16, to everything else (a pipe, a file, a Linux terminal) as
// bytes in `encoding`, with the platform's line ends. Once a write has failed, nothing more
// is sent and failed() says so.
class Output {
 public:
  // The most a single reserve() may ask for. Small, so that the text is still in the first
  // level cache when it is encoded; the bytes go out in larger pieces.
  static constexpr std::size_t kCapacity = 1 << 12;
  static constexpr std::size_t kByteCapacity = kCapacity * kMaxBytesPerUnit;

  Output(Stream stream, Encoding encoding);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for `units` (at most kCapacity) at the end of the buffer; commit() says how much of
  // it was filled. Writers fill it in place, so nothing is copied on the way.
  char16_t* reserve(std::size_t units) {
    if (kCapacity - used_ < units) spill(false);
    return buffer_.get() + used_;
  }
  void commit(char16_t* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  // The same for bytes in the output's encoding (at most kByteCapacity), where takesBytes():
  // text written before them goes first. Line ends among them are the writer's to spell as
  // lineEnd() says.
  unsigned char* reserveBytes(std::size_t /*bytes*/) {
    // Afterwards fewer than kBytesPerWrite bytes wait, which leaves kByteCapacity free.
    if (used_ != 0 || bytesUsed_ >= kBytesPerWrite) spill(false);
    return bytes_.get() + bytesUsed_;
  }
  void commitBytes(unsigned char* end) noexcept {
    bytesUsed_ = static_cast<std::size_t>(end - bytes_.get());
  }
  // reserve() or reserveBytes() as the unit says: char16_t, or unsigned char for UTF-8.
  template <class Unit>
  Unit* reserveUnits(std::size_t count) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
      return reserve(count);
    } else {
      return reserveBytes(count);
    }
  }
  template <class Unit>
  void commitUnits(Unit* end) noexcept {
    if constexpr (std::is_same_v<Unit, char16_t>) {
      commit(end);
    } else {
      commitBytes(end);
    }
  }
  bool takesBytes() const noexcept { return !console_; }
  bool takesUtf8() const noexcept { return !console_ && encoding_ == Encoding::Utf8; }
  Encoding encoding() const noexcept { return encoding_; }
  // LF, or CR LF where a Windows file or pipe wants it. Text written as UTF-16 ends its lines
  // in LF alone; they become this on the way out.
  std::u16string_view lineEnd() const noexcept { return crlf_ ? u"\r\n" : u"\n"; }

  void write(std::u16string_view text);
  // Sends everything gathered; false once anything failed to go out.
  bool flush();
  // flush(), and a high surrogate left without its partner goes out as U+FFFD.
  bool finish();
  bool failed() const noexcept { return error() != 0; }
  // The system's error code of the write that failed, or 0.
  int error() const noexcept { return error_ != 0 ? error_ : writer_ ? writer_->error() : 0; }

 private:
  static constexpr std::size_t kBytesPerWrite = 1 << 18;

  // Makes room in the text buffer: encodes it, and sends the bytes once there are enough.
  void spill(bool send);
  void encode(std::u16string_view units);
  void sendBytes();

  Stream stream_;
  Encoding encoding_;
  bool console_;
  bool crlf_;
  int error_ = 0;
  std::unique_ptr<char16_t[]> buffer_;
  std::size_t used_ = 0;
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t bytesUsed_ = 0;
  char16_t pendingHigh_ = 0;  // a high surrogate whose partner is still to come
  // Made when the first full buffer of bytes goes out: a short output needs no thread.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace velorin::cli
