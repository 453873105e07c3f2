/*
 * Checks the resources built into velorin.exe by opening the file, not by running it. The version
 * tests read it through VersionResource, loaded afresh by the fixture for each test. The icon and
 * manifest tests go through Module, which maps the file as data and hands out raw resource bytes.
 * Those bytes are then picked apart here: an icon group by its binary layout, the manifest by
 * plain text search.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include "velorin/version.h"
#include "window/win32/resource.h"
#include "window/win32/version_resource.h"

namespace velorin::win32 {
namespace {

// The program these tests look at: velorin.exe, built beside the test program.
std::wstring programPath() {
  // GetModuleFileNameW returns the length it wrote, so the resize cuts off the unused zeros before
  // the name is searched.
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"velorin.exe";
}

std::string narrow(const std::wstring& text) {
  // Four bytes to a UTF-16 unit is more than UTF-8 ever needs, so one call is enough. Empty text
  // makes the call return 0, and the result is empty.
  std::string utf8(static_cast<std::size_t>(text.size()) * 4, '\0');
  utf8.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

// "1.00.0001" for 1.0.1: the revision in four digits, the minor number in two.
std::wstring versionText() {
  wchar_t text[32];
  std::swprintf(text, 32, L"%d.%02d.%04d", VELORIN_VERSION_MAJOR, VELORIN_VERSION_MINOR,
                VELORIN_VERSION_PATCH);
  return text;
}

class ProgramResources : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use resource_ without
  // asking again.
  void SetUp() override {
    resource_ = VersionResource::load(programPath());
    ASSERT_TRUE(resource_.has_value()) << "no version resource in " << narrow(programPath());
  }
  std::optional<VersionResource> resource_;
};

TEST_F(ProgramResources, FileAndProductVersionAreMajorMinorZeroRevision) {
  const std::array<std::uint16_t, 4> expected{VELORIN_VERSION_MAJOR, VELORIN_VERSION_MINOR, 0,
                                              VELORIN_VERSION_PATCH};
  EXPECT_EQ(resource_->fileVersion(), expected);
  EXPECT_EQ(resource_->productVersion(), expected);
  // This build is 1.0.1: the version the About box shows as 1.0.1.
  EXPECT_EQ(resource_->fileVersion(), (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
}

TEST_F(ProgramResources, TheOnlyTranslationIsChinesePrcInUnicode) {
  const auto translations = resource_->translations();
  ASSERT_EQ(translations.size(), 1u);
  EXPECT_EQ(translations[0].language, 0x0804);
  EXPECT_EQ(translations[0].codePage, 1200);
}

TEST_F(ProgramResources, TheChineseStringBlockCarriesEveryNameAndTheVersionText) {
  struct Case {
    const wchar_t* name;
    std::wstring expected;  // empty: any text, as long as it is there
  };
  // ProductVersion is checked against the macros and against a literal, so a new version number
  // means changing the literals here too.
  const Case cases[] = {
      {L"FileVersion", L"1.00.0001"},
      {L"ProductVersion", versionText()},
      {L"ProductVersion", L"1.00.0001"},
      {L"OriginalFilename", L"velorin.exe"},
      {L"InternalName", L"velorin"},
      {L"ProductName", L"Velorin"},
      {L"CompanyName", L""},
      {L"FileDescription", L""},
      {L"LegalCopyright", L""},
  };
  for (const Case& c : cases) {
    // The block is named by language and code page in hex: 0804, then 04B0, which is 1200.
    const auto value = resource_->string(L"080404B0", c.name);
    ASSERT_TRUE(value.has_value()) << narrow(c.name) << " is missing";
    if (c.expected.empty()) {
      EXPECT_FALSE(value->empty()) << narrow(c.name) << " is empty";
    } else {
      EXPECT_EQ(narrow(*value), narrow(c.expected)) << narrow(c.name);
    }
  }
  // Chinese survives the resource compiler: the company is named in characters, not '?'.
  EXPECT_NE(resource_->string(L"080404B0", L"CompanyName")->find(L"开发组"), std::wstring::npos);
  // No second block that Explorer might show instead.
  EXPECT_FALSE(resource_->string(L"040904B0", L"FileVersion").has_value());
}

// The resources a module holds, read without running it.
class Module {
 public:
  // Mapped as data, the module runs no code and loads none of its imports.
  explicit Module(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~Module() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // Copies the resource out, so the bytes outlive the module. A resource that is not found gives
  // an empty string.
  std::string bytes(LPCWSTR name, LPCWSTR type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return {data, SizeofResource(module_, found)};
  }

 private:
  HMODULE module_;
};

#pragma pack(push, 2)
// Packed to 2 bytes the entry takes 14, as in the file. Default alignment would pad it to 16, and
// the size check below would ask for too much.
struct IconGroupEntry {  // GRPICONDIRENTRY: the layout of RT_GROUP_ICON
  BYTE width, height, colorCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

TEST(ProgramIcon, IsOne32By32ImageWith256Colours) {
  Module program(programPath());
  ASSERT_TRUE(program.loaded());
  const std::string group = program.bytes(MAKEINTRESOURCEW(IDI_VELORIN), RT_GROUP_ICON);
  ASSERT_GE(group.size(), 6 + sizeof(IconGroupEntry)) << "no icon group " << IDI_VELORIN;
  WORD count = 0;
  // The group opens with three WORDs, the last of them the image count at offset 4. The entries
  // start at offset 6.
  std::memcpy(&count, group.data() + 4, sizeof(count));
  ASSERT_EQ(count, 1);
  IconGroupEntry entry{};
  std::memcpy(&entry, group.data() + 6, sizeof(entry));
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.bitCount, 8) << "256 colours are 8 bits to the pixel";
  // The group only describes the image; its pixels are a separate RT_ICON resource under the
  // entry's id.
  EXPECT_FALSE(program.bytes(MAKEINTRESOURCEW(entry.id), RT_ICON).empty());
}

TEST(ProgramManifest, AsksForCommonControls6PerMonitorDpiAndNamesTheWindowsVersions) {
  Module program(programPath());
  ASSERT_TRUE(program.loaded());
  const std::string manifest = program.bytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_FALSE(manifest.empty()) << "no manifest";
  // Each piece is looked for on its own, so neither its place in the XML nor the order matters.
  for (const char* wanted : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"",
                             "PerMonitorV2", "true/pm", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "asInvoker"}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << "the manifest lacks " << wanted;
  }
}

}  // namespace
}  // namespace velorin::win32
