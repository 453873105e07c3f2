/*
 * Carries bytes and UTF-16 text between the program and the operating system, with one
 * implementation for Windows handles and one for POSIX descriptors, chosen at compile time. The
 * write functions look up the stream for each call and loop until the whole buffer is accepted,
 * returning 0 or a system error code. A ReadStream starts on standard input and moves to a named
 * file through open(); its reads make one successful system call each, so a short count is normal
 * and callers read on until 0 or -1. Codes from either side can be turned into text by
 * systemReason.
 */
#include "query_cli/standard_streams.h"

#include <algorithm>

#include "query_cli/codec/decoders.h"
#include "query_cli/codec/encoders.h"
#include "query_cli/file_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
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

HANDLE asHandle(std::intptr_t handle) noexcept {
  return reinterpret_cast<HANDLE>(handle);
}

bool isConsoleHandle(HANDLE handle) noexcept {
  // The mode itself is unused: the call succeeds only on a console handle, so a redirected file or
  // pipe gives false.
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// Calls of at most this many bytes or units: old consoles refuse larger writes.
constexpr DWORD kLargestCall = 16384;

int lastError() noexcept {
  const DWORD code = GetLastError();
  // Callers take 0 for success, so a failed call that left no code is still reported as a failure.
  return code == 0 ? ERROR_WRITE_FAULT : static_cast<int>(code);
}

}  // namespace

bool isConsole(Stream stream) noexcept {
  return isConsoleHandle(handleOf(stream));
}

int writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept {
  const auto* p = static_cast<const char*>(bytes);
  while (count != 0) {
    DWORD written = 0;
    // The minimum is taken in size_t before narrowing, so a count past 32 bits is not truncated.
    // Each call takes at most 16384 * 64 = 1,048,576 bytes.
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, kLargestCall * 64));
    if (!WriteFile(handleOf(stream), p, piece, &written, nullptr)) return lastError();
    // A call that succeeds but takes nothing would otherwise repeat forever.
    if (written == 0) return ERROR_WRITE_FAULT;
    p += written;
    count -= written;
  }
  return 0;
}

int writeConsole(Stream stream, const char16_t* units, std::size_t count) noexcept {
  while (count != 0) {
    DWORD written = 0;
    // Counts are UTF-16 units here, not bytes: 40,000 units go out as 16384, 16384 and 7232 when
    // each call is accepted in full.
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, kLargestCall));
    if (!WriteConsoleW(handleOf(stream), units, piece, &written, nullptr)) return lastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    units += written;
    count -= written;
  }
  return 0;
}

bool namesAFile(std::u16string_view name, Encoding) noexcept {
  // wchar_t is 16 bits on Windows, so the units copy one for one; the copy also supplies the
  // terminating null that a view lacks.
  const std::wstring path(name.begin(), name.end());
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::u16string systemReason(int code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence the
  // cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 as they are,
  // since no arguments are passed for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string reason;
  if (length != 0 && text != nullptr) reason.assign(text, text + length);
  // The text has been copied by now; LocalFree accepts null, so a failed lookup needs no case of
  // its own.
  LocalFree(text);
  // The system ends its messages with a full stop and a line end: this one goes inside a line.
  while (!reason.empty() &&
         (reason.back() == u'\n' || reason.back() == u'\r' || reason.back() == u' ' ||
          reason.back() == u'.' || reason.back() == u'。')) {
    reason.pop_back();
  }
  // Reached when the system has no message for the code, or one made only of trimmed characters:
  // code 12345 gives "error 12345".
  if (reason.empty()) {
    reason = u"error ";
    for (const char c : std::to_string(code)) reason += static_cast<char16_t>(c);
  }
  return reason;
}

ReadStream::ReadStream() noexcept
    : handle_(reinterpret_cast<std::intptr_t>(handleOf(Stream::Input))),
      console_(isConsoleHandle(handleOf(Stream::Input))) {}

bool ReadStream::open(std::u16string_view name, Encoding) {
  const std::wstring path(name.begin(), name.end());
  // Sharing for reading and writing lets a file open that another program still holds open for
  // writing.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = lastError();
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  // Only a handle opened here is closed by the destructor.
  owned_ = true;
  console_ = false;
  return true;
}

ReadStream::~ReadStream() {
  if (owned_) CloseHandle(asHandle(handle_));
}

std::int64_t ReadStream::read(void* buffer, std::size_t capacity) noexcept {
  DWORD read = 0;
  const auto piece = static_cast<DWORD>(std::min<std::size_t>(capacity, kLargestCall * 64));
  // At the end of a file ReadFile succeeds with a count of 0, which is this method's own sign for
  // the end.
  if (ReadFile(asHandle(handle_), buffer, piece, &read, nullptr)) return read;
  // The writer of a pipe has closed it: that is the end of the input, not a failure.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  error_ = lastError();
  return -1;
}

std::int64_t ReadStream::readConsole(char16_t* buffer, std::size_t capacity) noexcept {
  DWORD read = 0;
  const auto piece = static_cast<DWORD>(std::min<std::size_t>(capacity, kLargestCall));
  if (!ReadConsoleW(asHandle(handle_), buffer, piece, &read, nullptr)) {
    error_ = lastError();
    return -1;
  }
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

int writeBytes(Stream stream, const void* bytes, std::size_t count) noexcept {
  const auto* p = static_cast<const char*>(bytes);
  while (count != 0) {
    const ssize_t written = ::write(descriptorOf(stream), p, count);
    // A signal arrived before anything was written: the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    p += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

// isConsole is false for every stream here, so a caller that asks first never comes this way.
int writeConsole(Stream, const char16_t*, std::size_t) noexcept {
  return EBADF;
}

bool namesAFile(std::u16string_view name, Encoding nameEncoding) noexcept {
  try {
    struct stat status;
    // stat follows symbolic links, so a link to a folder counts as a folder. Anything else that
    // exists, a device or a pipe included, gives true.
    return ::stat(systemFileName(name, nameEncoding).c_str(), &status) == 0 &&
           !S_ISDIR(status.st_mode);
  } catch (...) {
    return false;  // no memory for the name: no note
  }
}

std::u16string systemReason(int code) {
  // strerror speaks the language of the locale main() has set, in its character set; where
  // that text does not decode, the C locale's English does.
  const char* const localized = std::strerror(code);
  const auto* const bytes = reinterpret_cast<const unsigned char*>(localized);
  const std::size_t length = std::strlen(localized);
  // The decoder writes through a bare pointer, so the string is first given its largest possible
  // size and then cut to what was written.
  std::u16string reason(TextDecoder::maxUnits(length), u'\0');
  TextDecoder decoder(defaultEncoding(false));
  auto result = decoder.decode(std::span(bytes, length), reason.data());
  // finish() also has to pass: a message that ends in the middle of a character is rejected like
  // one with a bad byte.
  if (!result.error && !decoder.finish()) {
    reason.resize(static_cast<std::size_t>(result.end - reason.data()));
    return reason;
  }
  reason.clear();
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  for (const char* p = strerror_l(code, c); *p != '\0'; ++p) {
    reason += static_cast<char16_t>(static_cast<unsigned char>(*p));
  }
  freelocale(c);
  return reason;
}

ReadStream::ReadStream() noexcept : handle_(STDIN_FILENO) {}

bool ReadStream::open(std::u16string_view name, Encoding nameEncoding) {
  const std::string path = systemFileName(name, nameEncoding);
  int descriptor;
  do {
    // O_CLOEXEC keeps the descriptor from leaking into a program started with exec.
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    error_ = errno;
    return false;
  }
  handle_ = descriptor;
  owned_ = true;
  return true;
}

ReadStream::~ReadStream() {
  if (owned_) ::close(static_cast<int>(handle_));
}

std::int64_t ReadStream::read(void* buffer, std::size_t capacity) noexcept {
  for (;;) {
    const ssize_t read = ::read(static_cast<int>(handle_), buffer, capacity);
    if (read < 0 && errno == EINTR) continue;
    // errno is saved at once, before a later call can change it; the -1 from the system is
    // returned unchanged, as is 0 at the end.
    if (read < 0) error_ = errno;
    return read;
  }
}

std::int64_t ReadStream::readConsole(char16_t*, std::size_t) noexcept {
  error_ = EBADF;
  return -1;
}

#endif

ReadStream::ReadStream(ReadStream&& other) noexcept
    : handle_(other.handle_), owned_(other.owned_), console_(other.console_), error_(other.error_) {
  // Both objects hold the same handle after the move, so the source gives up ownership; otherwise
  // its destructor would close the handle under the new one.
  other.owned_ = false;
}

}  // namespace velorin::cli
