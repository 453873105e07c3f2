#include "query_cli/input.h"

#include <algorithm>
#include <span>

#include "query_cli/standard_streams.h"

namespace velorin::cli {

Input::Input()
    : console_(isConsole(Stream::Input)),
      bytes_(new unsigned char[kBytes]),
      units_(new char16_t[Utf8Decoder::maxUnits(kBytesPerPiece)]) {}

Input::Status Input::next(std::u16string_view& units) {
  for (;;) {
    if (ended_) return endStatus_;
    if (console_) {
      const std::int64_t read = readConsole(units_.get(), kBytesPerPiece);
      if (read < 0) return Status::ReadFailed;
      if (read == 0) {
        ended_ = true;
        continue;
      }
      units = std::u16string_view(units_.get(), static_cast<std::size_t>(read));
      caughtUp_ = true;
    } else {
      if (readAt_ == readEnd_) {
        const std::int64_t read = readBytes(bytes_.get(), kBytes);
        if (read < 0) return Status::ReadFailed;
        if (read == 0) {
          ended_ = true;
          if (const auto error = decoder_.finish()) {
            error_ = *error;
            endStatus_ = Status::InvalidUtf8;
          }
          continue;
        }
        readAt_ = 0;
        readEnd_ = static_cast<std::size_t>(read);
        readShort_ = readEnd_ < kBytes;
      }
      // Large reads, small pieces: a piece's text is still in the cache when it is converted.
      const std::size_t count = std::min(kBytesPerPiece, readEnd_ - readAt_);
      const auto result = decoder_.decode(
          std::span<const unsigned char>(bytes_.get() + readAt_, count), units_.get());
      readAt_ += count;
      caughtUp_ = readShort_ && readAt_ == readEnd_;
      units =
          std::u16string_view(units_.get(), static_cast<std::size_t>(result.end - units_.get()));
      if (result.error) {
        // What came before the fault is still text to convert: the caller gets it first.
        error_ = *result.error;
        ended_ = true;
        endStatus_ = Status::InvalidUtf8;
      }
    }
    if (atStart_ && !units.empty()) {
      atStart_ = false;
      if (units.front() == u'\uFEFF') units.remove_prefix(1);
    }
    if (!units.empty()) return Status::Piece;
  }
}

}  // namespace velorin::cli
