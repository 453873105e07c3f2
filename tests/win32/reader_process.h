#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

// A reader program beside the tests, started on the window as a screen reader reads it from
// a process of its own, and what it wrote: lines of
//   control id <TAB> field <TAB> text      (CR, LF and backslash written as \r, \n, \\)
// in UTF-16. While it reads, `pump` keeps the window answering.
namespace velorin::win32 {

using ReaderAnswers = std::map<std::pair<int, std::wstring>, std::wstring>;

inline std::wstring besideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring here(path);
  return here.substr(0, here.find_last_of(L"\\/") + 1) + name;
}

inline std::wstring unescaped(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has no partner and is kept as it is.
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const wchar_t next = text[++i];
    out += next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
  }
  return out;
}

// What a reader has written to `path` so far, in UTF-16; it may still be writing.
inline std::wstring utf16FileText(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  std::wstring all;
  if (file != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    all.resize(static_cast<std::size_t>(size.QuadPart) / sizeof(wchar_t));
    DWORD read = 0;
    ReadFile(file, all.data(), static_cast<DWORD>(all.size() * sizeof(wchar_t)), &read, nullptr);
    all.resize(read / sizeof(wchar_t));
    CloseHandle(file);
  }
  return all;
}

// `more`: what the reader is told after the window and the output, as it stands.
inline ReaderAnswers runReader(const wchar_t* reader, HWND window,
                               const std::function<void()>& pump, const std::wstring& more = {}) {
  wchar_t directory[MAX_PATH] = {};
  wchar_t output[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, directory);
  GetTempFileNameW(directory, L"acc", 0, output);
  std::wstring command = L"\"" + besideThisProgram(reader) + L"\" " +
                         std::to_wstring(reinterpret_cast<INT_PTR>(window)) + L" \"" + output +
                         L"\"" + (more.empty() ? L"" : L" " + more);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "the reader did not start: " << GetLastError();
    return {};
  }
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 100, QS_ALLINPUT) !=
             WAIT_OBJECT_0 &&
         GetTickCount64() < deadline) {
    pump();
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  // Not left on the desktop for the tests after this one.
  if (exitCode == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u) << "the reader failed or did not finish";

  ReaderAnswers answers;
  const std::wstring all = utf16FileText(output);
  DeleteFileW(output);
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = all.find(L'\n', at);
    const std::wstring line = all.substr(at, end - at);
    at = end == std::wstring::npos ? all.size() : end + 1;
    const std::size_t tab1 = line.find(L'\t');
    const std::size_t tab2 = line.find(L'\t', tab1 + 1);
    if (tab2 == std::wstring::npos) continue;
    answers[{std::stoi(line.substr(0, tab1)), line.substr(tab1 + 1, tab2 - tab1 - 1)}] =
        unescaped(line.substr(tab2 + 1));
  }
  return answers;
}

// The "(none)" tells a field that was not reported from one reported as empty.
inline std::wstring answerOf(const ReaderAnswers& answers, int id, const wchar_t* field) {
  const auto found = answers.find({id, field});
  return found == answers.end() ? L"(none)" : found->second;
}

}  // namespace velorin::win32
