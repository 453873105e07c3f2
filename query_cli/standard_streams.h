#pragma once

#include <cstddef>
#include <cstdint>

namespace velorin::cli {

// The process's three standard streams, the one place that knows the platform beneath them.
enum class Stream { Input, Output, Error };

// A Windows console window: text goes to it and comes from it as UTF-16, not as bytes.
// Never true on Linux, where a terminal takes UTF-8 like a file.
bool isConsole(Stream stream) noexcept;

// Writes every byte; false when the stream refused some (a full disk, a closed pipe).
bool writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept;
// The console form of writeBytes, in UTF-16 units.
bool writeConsole(Stream stream, const char16_t* units, std::size_t count) noexcept;

// Reads at most `capacity` bytes: how many came, 0 at the end, -1 when reading failed.
std::int64_t readBytes(void* buffer, std::size_t capacity) noexcept;
// The console form of readBytes, in UTF-16 units; Ctrl+Z at the start of a line ends it.
std::int64_t readConsole(char16_t* buffer, std::size_t capacity) noexcept;

}  // namespace velorin::cli
