/*
 * Reads a file's version resource into memory once and answers later queries from that copy.
 * load() hands out an object only if the fixed block is present and large enough, and the version
 * getters rely on that. Translations and strings are optional, so their absence shows up as an
 * empty result.
 */
#include "window/win32/version_resource.h"

namespace velorin::win32 {

namespace {

// Each DWORD packs two numbers, high word first: 0x00020005 and 0x00010007 give 2, 5, 1, 7.
std::array<std::uint16_t, 4> splitVersion(DWORD high, DWORD low) {
  return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

}  // namespace

std::optional<VersionResource> VersionResource::load(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<std::byte> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return std::nullopt;
  VersionResource resource(std::move(data));
  void* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(resource.data_.data(), L"\\", &fixed, &length) ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  return resource;
}

std::optional<VersionResource> VersionResource::ofThisProgram() {
  // Long paths exist; grow until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A truncated name returns the full buffer size, so only a smaller length proves that it
    // fitted.
    if (length < path.size()) {
      path.resize(length);
      return load(path);
    }
    path.resize(path.size() * 2);
  }
}

// Looked up anew on each call because the result points into data_; a stored pointer would go
// stale in a copied object.
const VS_FIXEDFILEINFO& VersionResource::fixed() const {
  void* fixed = nullptr;
  UINT length = 0;
  VerQueryValueW(data_.data(), L"\\", &fixed, &length);  // checked in load()
  return *static_cast<const VS_FIXEDFILEINFO*>(fixed);
}

std::array<std::uint16_t, 4> VersionResource::fileVersion() const {
  return splitVersion(fixed().dwFileVersionMS, fixed().dwFileVersionLS);
}

std::array<std::uint16_t, 4> VersionResource::productVersion() const {
  return splitVersion(fixed().dwProductVersionMS, fixed().dwProductVersionLS);
}

std::vector<VersionResource::Translation> VersionResource::translations() const {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length)) return {};
  const auto* pairs = static_cast<const std::uint16_t*>(value);
  std::vector<Translation> result;
  // The length is in bytes: 8 bytes make four words, hence two pairs. A leftover odd word is
  // skipped.
  for (UINT i = 0; i + 1 < length / sizeof(std::uint16_t); i += 2) {
    result.push_back({pairs[i], pairs[i + 1]});
  }
  return result;
}

std::optional<std::wstring> VersionResource::string(const std::wstring& block,
                                                    const std::wstring& name) const {
  const std::wstring query = L"\\StringFileInfo\\" + block + L"\\" + name;
  void* value = nullptr;
  UINT length = 0;  // in characters, with the terminating null
  if (!VerQueryValueW(data_.data(), query.c_str(), &value, &length)) return std::nullopt;
  // The reported length takes in the terminator, so "1.0" arrives as four characters and the loop
  // below trims it to three. An empty value yields an empty string, not nullopt.
  std::wstring text(static_cast<const wchar_t*>(value), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

}  // namespace velorin::win32
