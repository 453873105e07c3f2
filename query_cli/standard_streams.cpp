#include "query_cli/standard_streams.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#include <cerrno>
#endif

namespace velorin::cli {

#ifdef _WIN32

namespace {

HANDLE handleOf(Stream stream) noexcept {
  switch (stream) {
    case Stream::Input:
      return GetStdHandle(STD_INPUT_HANDLE);
    case Stream::Output:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case Stream::Error:
      break;
  }
  return GetStdHandle(STD_ERROR_HANDLE);
}

// Calls of at most this many bytes or units: old consoles refuse larger writes.
constexpr DWORD kLargestCall = 16384;

}  // namespace

bool isConsole(Stream stream) noexcept {
  DWORD mode;
  return GetConsoleMode(handleOf(stream), &mode) != 0;
}

bool writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept {
  const auto* p = static_cast<const char*>(bytes);
  while (count != 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, kLargestCall * 64));
    if (!WriteFile(handleOf(stream), p, piece, &written, nullptr) || written == 0) return false;
    p += written;
    count -= written;
  }
  return true;
}

bool writeConsole(Stream stream, const char16_t* units, std::size_t count) noexcept {
  while (count != 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, kLargestCall));
    if (!WriteConsoleW(handleOf(stream), units, piece, &written, nullptr) || written == 0) {
      return false;
    }
    units += written;
    count -= written;
  }
  return true;
}

std::int64_t readBytes(void* buffer, std::size_t capacity) noexcept {
  DWORD read = 0;
  const auto piece = static_cast<DWORD>(std::min<std::size_t>(capacity, kLargestCall * 64));
  if (ReadFile(handleOf(Stream::Input), buffer, piece, &read, nullptr)) return read;
  // The writer of a pipe has closed it: that is the end of the input, not a failure.
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

std::int64_t readConsole(char16_t* buffer, std::size_t capacity) noexcept {
  DWORD read = 0;
  const auto piece = static_cast<DWORD>(std::min<std::size_t>(capacity, kLargestCall));
  if (!ReadConsoleW(handleOf(Stream::Input), buffer, piece, &read, nullptr)) return -1;
  // Ctrl+Z then Enter is how a console user ends the input.
  if (read != 0 && buffer[0] == u'\x1A') return 0;
  return read;
}

#else

namespace {

int descriptorOf(Stream stream) noexcept {
  switch (stream) {
    case Stream::Input:
      return STDIN_FILENO;
    case Stream::Output:
      return STDOUT_FILENO;
    case Stream::Error:
      break;
  }
  return STDERR_FILENO;
}

}  // namespace

bool isConsole(Stream) noexcept {
  return false;
}

bool writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept {
  const auto* p = static_cast<const char*>(bytes);
  while (count != 0) {
    const ssize_t written = ::write(descriptorOf(stream), p, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    p += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool writeConsole(Stream, const char16_t*, std::size_t) noexcept {
  return false;
}

std::int64_t readBytes(void* buffer, std::size_t capacity) noexcept {
  for (;;) {
    const ssize_t read = ::read(STDIN_FILENO, buffer, capacity);
    if (read < 0 && errno == EINTR) continue;
    return read;
  }
}

std::int64_t readConsole(char16_t*, std::size_t) noexcept {
  return -1;
}

#endif

}  // namespace velorin::cli
