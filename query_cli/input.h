#pragma once

#include <memory>
#include <string_view>

#include "query_cli/codec/decoders.h"
#include "query_cli/encoding.h"
#include "query_cli/standard_streams.h"

namespace velorin::cli {

// Standard input or a file as pieces of UTF-16, a fixed buffer's worth at a time however long
// the input is: bytes in `encoding` from a pipe, a file or a Linux terminal, UTF-16 from a
// Windows console. Bytes are read and decoded on a thread of their own, a piece ahead of the
// caller, so that reading and converting overlap.
class Input {
 public:
  enum class Status { Piece, End, InvalidInput, ReadFailed };

  // `chosen`: the encoding was named on the command line. Otherwise a UTF-8 byte order mark
  // at the start says the input is UTF-8 whatever the default.
  Input(ReadStream stream, Encoding encoding, bool chosen);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The next piece in `units` (Status::Piece, valid until the next call), or why there is none.
  // A byte order mark at the very start is dropped: it is no character of the text.
  Status next(std::u16string_view& units);
  // The next piece is already there. When it is not, the reader may be waiting for a slow
  // writer: what came of the input so far should be shown, not kept for a fuller buffer.
  bool pieceReady() const;
  // With Status::InvalidInput: where, and in which encoding.
  const DecodeError& error() const noexcept;
  Encoding encoding() const noexcept;
  // With Status::ReadFailed: the system's error code.
  int readError() const noexcept;

 private:
  struct State;
  // Shared with the reader's thread, which may outlive this object: a caller that stops early
  // does not wait for a read that may never return.
  std::shared_ptr<State> state_;
};

}  // namespace velorin::cli
