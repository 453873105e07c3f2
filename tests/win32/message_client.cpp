// Sends a contract row's program steps to a box of the Velorin window from a process of its
// own, as clipboard managers, text expanders and automation tools send them, so that every
// pointer goes through what the system carries between processes; writes what each answered.
//   message_client.exe BOX OUTPUT ROW
// BOX is the box's window handle in decimal, ROW the row's name. OUTPUT gets lines in UTF-16,
// for each message step (numbered among all the row's steps, from 0):
//   step <TAB> answer <TAB> the answer, in decimal
//   step <TAB> copied <TAB> the units copied into its buffer, each in hex and a space after it
//   step <TAB> mark <TAB> kept, or overwritten: the mark after the buffer's room
//   step <TAB> ends <TAB> what EM_GETSEL wrote where its parameters point, two decimals
// and a line "0 <TAB> error <TAB> what" when it cannot play the row.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <variant>

#include "contract.h"
#include "tests/win32/program_message.h"

namespace {

using velorin::contract::Case;

class Output {
 public:
  explicit Output(const wchar_t* path) : file_(_wfopen(path, L"wb")) {}
  ~Output() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool open() const { return file_ != nullptr; }
  void line(std::size_t step, const wchar_t* field, const std::wstring& text) {
    const std::wstring line = std::to_wstring(step) + L"\t" + field + L"\t" + text + L"\n";
    std::fwrite(line.data(), sizeof(wchar_t), line.size(), file_);
  }

 private:
  std::FILE* file_;
};

std::wstring hex(const std::wstring& units) {
  std::wstring out;
  for (const wchar_t unit : units) {
    wchar_t digits[8] = {};
    std::swprintf(digits, 8, L"%04x ", static_cast<unsigned>(unit));
    out += digits;
  }
  return out;
}

const Case* rowNamed(std::wstring_view name) {
  for (const Case& c : velorin::contract::cases()) {
    const std::string_view own(c.name);
    if (std::wstring(own.begin(), own.end()) == name) return &c;
  }
  return nullptr;
}

// Each step sent and answered before the next, as a program that waits for the answer does.
void play(const Case& row, HWND box, Output& output) {
  using namespace velorin::contract;
  for (std::size_t i = 0; i < row.steps.size(); ++i) {
    const Step& step = row.steps[i];
    if (const auto* t = std::get_if<Type>(&step)) {
      for (const char16_t unit : t->text) SendMessageW(box, WM_CHAR, unit, 1);
    } else if (const auto* s = std::get_if<SelectByMessage>(&step)) {
      SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(s->start), s->end);
    } else if (const auto* send = std::get_if<Send>(&step)) {
      const velorin::win32::ProgramMessage message(*send, box);
      const LRESULT answer = message.sendTo(box);
      output.line(i, L"answer", std::to_wstring(answer));
      output.line(i, L"copied", hex(message.copied(answer)));
      output.line(i, L"mark", message.markKept() ? L"kept" : L"overwritten");
      const auto [start, end] = message.ends();
      output.line(i, L"ends", std::to_wstring(start) + L" " + std::to_wstring(end));
    } else {
      output.line(0, L"error", L"a step no program sends, at " + std::to_wstring(i));
      return;
    }
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputws(L"usage: message_client.exe BOX OUTPUT ROW\n", stderr);
    return 2;
  }
  Output output(argv[2]);
  if (!output.open()) return 1;
  auto* box = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[1], nullptr, 10)));
  if (!IsWindow(box)) {
    output.line(0, L"error", L"no window");
    return 0;
  }
  const Case* row = rowNamed(argv[3]);
  if (row == nullptr) {
    output.line(0, L"error", std::wstring(L"no row ") + argv[3]);
    return 0;
  }
  play(*row, box, output);
  return 0;
}
