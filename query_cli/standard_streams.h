#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "query_cli/encoding.h"

namespace velorin::cli {

// The process's standard streams and the files it reads: the one place that knows the
// platform beneath them. Failures give the system's error code (errno, GetLastError()).
enum class Stream { Input, Output, Error };

// A Windows console window: text goes to it and comes from it as UTF-16, not as bytes.
// Never true on Linux, where a terminal takes bytes like a file.
bool isConsole(Stream stream) noexcept;

// Writes every byte: 0, or the error code when the stream refused some (a full disk, a closed
// pipe).
int writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept;
// The console form of writeBytes, in UTF-16 units.
int writeConsole(Stream stream, const char16_t* units, std::size_t count) noexcept;

// `name` is the name of a file that could be read, not a folder; spelt as ReadStream::open
// spells it.
bool namesAFile(std::u16string_view name, Encoding nameEncoding) noexcept;

// The system's own words for an error code, in its language, without a line end.
std::u16string systemReason(int code);

// Standard input or an open file, read from start to end.
class ReadStream {
 public:
  // Standard input, left open at the end.
  ReadStream() noexcept;
  ReadStream(ReadStream&& other) noexcept;
  ReadStream& operator=(ReadStream&&) = delete;
  ~ReadStream();

  // Opens the file `name` names, spelt for the system in `nameEncoding` on Linux (Windows
  // takes UTF-16); false, and the error code in error(), when it cannot be opened.
  bool open(std::u16string_view name, Encoding nameEncoding);

  bool console() const noexcept { return console_; }
  // Reads at most `capacity` bytes: how many came, 0 at the end, -1 when reading failed
  // (error() says why).
  std::int64_t read(void* buffer, std::size_t capacity) noexcept;
  // The console form of read, in UTF-16 units; Ctrl+Z at the start of a line ends it.
  std::int64_t readConsole(char16_t* buffer, std::size_t capacity) noexcept;
  int error() const noexcept { return error_; }

 private:
  std::intptr_t handle_;
  bool owned_ = false;
  bool console_ = false;
  int error_ = 0;
};

}  // namespace velorin::cli
