#pragma once

#include <memory>
#include <string_view>

#include "query_cli/utf8_decoder.h"

namespace velorin::cli {

// Standard input as pieces of UTF-16, a fixed buffer's worth at a time however long the input
// is: UTF-8 from a pipe, a file or a Linux terminal, UTF-16 from a Windows console. A pipe or
// a file is read and decoded on a thread of its own, a piece ahead of the caller, so that
// reading and converting overlap.
class Input {
 public:
  enum class Status { Piece, End, InvalidUtf8, ReadFailed };

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The next piece in `units` (Status::Piece, valid until the next call), or why there is none.
  // A UTF-8 byte order mark at the very start is dropped: it is no character of the text.
  Status next(std::u16string_view& units);
  // The last piece was all there was for now (a person typing, a slow writer): what came of
  // it should be shown, not kept for a fuller buffer.
  bool caughtUp() const noexcept;
  // With Status::InvalidUtf8: where.
  const Utf8Error& error() const noexcept;

 private:
  struct State;
  // Shared with the reader's thread, which may outlive this object: a caller that stops early
  // does not wait for a read that may never return.
  std::shared_ptr<State> state_;
};

}  // namespace velorin::cli
