#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velorin::win32 {

// The version resource of an executable file, read the way Explorer reads it.
class VersionResource {
 public:
  struct Translation {
    std::uint16_t language;
    std::uint16_t codePage;
  };

  // Empty when the file has no version resource or cannot be read.
  static std::optional<VersionResource> load(const std::wstring& path);
  // The running program's own.
  static std::optional<VersionResource> ofThisProgram();

  // FILEVERSION as its four numbers.
  std::array<std::uint16_t, 4> fileVersion() const;
  std::array<std::uint16_t, 4> productVersion() const;
  std::vector<Translation> translations() const;
  // A value of a StringFileInfo block such as "080404B0".
  std::optional<std::wstring> string(const std::wstring& block, const std::wstring& name) const;

 private:
  explicit VersionResource(std::vector<std::byte> data) : data_(std::move(data)) {}
  const VS_FIXEDFILEINFO& fixed() const;

  std::vector<std::byte> data_;
};

}  // namespace velorin::win32
