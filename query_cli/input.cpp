#include "query_cli/input.h"

#include <span>

#include "query_cli/standard_streams.h"

namespace velorin::cli {

Input::Input()
    : console_(isConsole(Stream::Input)),
      bytes_(new unsigned char[kBytes]),
      units_(new char16_t[Utf8Decoder::maxUnits(kBytes)]) {}

Input::Status Input::next(std::u16string_view& units) {
  for (;;) {
    if (ended_) return endStatus_;
    if (console_) {
      const std::int64_t read = readConsole(units_.get(), kBytes);
      if (read < 0) return Status::ReadFailed;
      if (read == 0) {
        ended_ = true;
        continue;
      }
      units = std::u16string_view(units_.get(), static_cast<std::size_t>(read));
      caughtUp_ = true;
    } else {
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
      caughtUp_ = static_cast<std::size_t>(read) < kBytes;
      const auto result = decoder_.decode(
          std::span<const unsigned char>(bytes_.get(), static_cast<std::size_t>(read)),
          units_.get());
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
