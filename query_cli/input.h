#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "query_cli/utf8_decoder.h"

namespace velorin::cli {

// Standard input as pieces of UTF-16, a fixed buffer's worth at a time however long the input
// is: UTF-8 from a pipe, a file or a Linux terminal, UTF-16 from a Windows console.
class Input {
 public:
  enum class Status { Piece, End, InvalidUtf8, ReadFailed };

  Input();

  // The next piece in `units` (Status::Piece, valid until the next call), or why there is none.
  // A UTF-8 byte order mark at the very start is dropped: it is no character of the text.
  Status next(std::u16string_view& units);
  // The last piece was all there was for now (a person typing, a slow writer): what came of
  // it should be shown, not kept for a fuller buffer.
  bool caughtUp() const noexcept { return caughtUp_; }
  // With Status::InvalidUtf8: where.
  const Utf8Error& error() const noexcept { return error_; }

 private:
  static constexpr std::size_t kBytes = 1 << 16;
  static constexpr std::size_t kBytesPerPiece = 1 << 12;

  bool console_;
  bool atStart_ = true;
  bool caughtUp_ = false;
  std::size_t readAt_ = 0;  // the bytes of the last read not yet decoded
  std::size_t readEnd_ = 0;
  bool readShort_ = false;  // the last read brought all there was
  bool ended_ = false;
  Status endStatus_ = Status::End;  // what next() says once the input has ended
  Utf8Decoder decoder_;
  Utf8Error error_;
  std::unique_ptr<unsigned char[]> bytes_;
  std::unique_ptr<char16_t[]> units_;
};

}  // namespace velorin::cli
