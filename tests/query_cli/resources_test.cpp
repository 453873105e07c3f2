// The version resource of velorin-query.exe, read back as Explorer reads it: the window's form.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "window/win32/version_resource.h"

namespace velorin::win32 {
namespace {

// velorin-query.exe, built beside this test program.
std::wstring programPath() {
  // When the path fits, GetModuleFileNameW returns the number of characters written without the
  // closing null, so the resize leaves exactly the path.
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // The + 1 keeps the separator. With no separator find_last_of gives npos, which wraps round to
  // 0, and only the bare file name is left.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"velorin-query.exe";
}

// UTF-16 to UTF-8, so that failures print as bytes a stream can take. Four bytes a unit is room
// enough, since one unit needs at most three, and the returned count cuts off the rest. Empty text
// gives an empty string.
std::string narrow(const std::wstring& text) {
  std::string utf8(text.size() * 4, '\0');
  utf8.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

TEST(QueryProgramResources, VersionAndNamesInTheWindowsForm) {
  const auto resource = VersionResource::load(programPath());
  ASSERT_TRUE(resource.has_value()) << "no version resource in " << narrow(programPath());
  EXPECT_EQ(resource->fileVersion(), (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
  EXPECT_EQ(resource->productVersion(), (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
  const auto translations = resource->translations();
  ASSERT_EQ(translations.size(), 1u);
  EXPECT_EQ(translations[0].language, 0x0804);
  EXPECT_EQ(translations[0].codePage, 1200);

  const struct {
    const wchar_t* name;
    std::wstring expected;  // empty: any text, as long as it is there
  } cases[] = {
      {L"FileVersion", L"1.00.0001"},
      {L"ProductVersion", L"1.00.0001"},
      {L"OriginalFilename", L"velorin-query.exe"},
      {L"InternalName", L"velorin-query"},
      {L"ProductName", L"Velorin"},
      {L"CompanyName", L""},
      {L"FileDescription", L""},
      {L"LegalCopyright", L""},
  };
  for (const auto& c : cases) {
    // The table is named by language and code page in hexadecimal: 0804, then 04B0, which is 1200,
    // the one translation checked above.
    const auto value = resource->string(L"080404B0", c.name);
    ASSERT_TRUE(value.has_value()) << narrow(c.name) << " is missing";
    if (c.expected.empty()) {
      EXPECT_FALSE(value->empty()) << narrow(c.name) << " is empty";
    } else {
      EXPECT_EQ(narrow(*value), narrow(c.expected)) << narrow(c.name);
    }
  }
  // A missing CompanyName has already ended the test in the loop, so the optional can be
  // dereferenced here.
  EXPECT_NE(resource->string(L"080404B0", L"CompanyName")->find(L"开发组"), std::wstring::npos);
}

TEST(QueryProgramResources, TheManifestRunsAsTheInvokerOnEveryWindowsFrom7) {
  const HMODULE module = LoadLibraryExW(programPath().c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // Type 24 is RT_MANIFEST, and 1 is the id under which a program carries its own manifest.
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest";
  // The bytes lie inside the loaded module and need not end in a null, so they are copied by size,
  // and before FreeLibrary unmaps them.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                             SizeofResource(module, found));
  FreeLibrary(module);
  for (const char* part : {"name=\"Velorin.VelorinQuery\"", "version=\"1.0.0.1\"",
                           "level=\"asInvoker\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace velorin::win32
