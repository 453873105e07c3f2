// Random edit messages, with random arguments and texts, sent to both boxes' models as other
// programs would send them, checked after each one: nothing crashes, the answers agree with
// the text, the selection stays inside it, the limit holds and Text2 stays read-only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/fixed_advances.h"
#include "window/box/edit_rules.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace {

using velorin::box::Editor;
using velorin::box::Message;

class ClipboardHost : public velorin::box::Host {
 public:
  void setClipboard(std::u16string_view text) override { clipboard_ = std::u16string(text); }
  std::optional<std::u16string> clipboardText() const override { return clipboard_; }

 private:
  std::optional<std::u16string> clipboard_ = u"剪贴\r\n板";
};

void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "broken at line %d\n", line);
  std::abort();
}

bool typesText(Message message) {
  return message == Message::Character || message == Message::Paste ||
         message == Message::ReplaceSelection;
}

void send(Editor& box, const velorin::box::Request& request) {
  const std::size_t before = box.size();
  const velorin::box::Reply reply = velorin::box::answer(box, request);
  const std::size_t size = box.size();
  check(box.anchor() <= size && box.caret() <= size);
  check(box.lineCount() >= 1 && box.lineOf(size) < box.lineCount());
  check(box.firstVisibleLine() <= (box.singleLine() ? size : box.lastFirstLine()));
  if (request.message == Message::GetLine || request.message == Message::GetText) {
    check(reply.text.size() <= request.count &&
          reply.value == static_cast<long>(reply.text.size()));
  }
  if (request.message == Message::GetTextLength) check(reply.value == static_cast<long>(size));
  // Typing and pasting never take the text past the limit, nor further past it.
  if (box.limit() && typesText(request.message) && size > before) check(size <= *box.limit());
  if (!box.singleLine()) check(box.readOnly());
}

struct Boxes {
  Boxes() {
    input.setFont(velorin::testing::fixedAdvances());
    input.setViewportWidth(120);
    input.setLineHeight(velorin::testing::kRowHeight);
    input.setHost(&host);
    results.setFont(velorin::testing::fixedAdvances(), velorin::testing::kRowHeight);
    results.setViewport(100, 40);
    results.setHost(&host);
  }
  // Made once: their measuring caches cost more to make than a run.
  void reset() {
    for (Editor* box : {static_cast<Editor*>(&input), static_cast<Editor*>(&results)}) {
      box->setReadOnly(false);
      box->setLimit(std::nullopt);
      box->setMargins({});
    }
    input.setText(u"");
    results.setText(u"中:5448 国:2590 \r\n啊:1601 \r\n");
  }
  ClipboardHost host;
  velorin::box::InputBox input;
  velorin::box::ResultsBox results;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Boxes boxes;
  boxes.reset();
  velorin::box::InputBox& input = boxes.input;
  velorin::box::ResultsBox& results = boxes.results;

  // Each message: which box and which message, two arguments of 16 bits, a count, and a
  // text of up to seven units.
  constexpr int kMessages = static_cast<int>(Message::GetRect) + 1;
  std::size_t i = 0;
  const auto byte = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  const auto word = [&]() { return static_cast<std::int16_t>(byte() | byte() << 8); };
  while (i < size) {
    const std::uint8_t which = byte();
    velorin::box::Request request{static_cast<Message>((which >> 1) % kMessages)};
    request.first = word();
    request.second = word();
    request.count = byte();
    std::u16string text;
    for (int n = byte() % 8; n > 0; --n) text.push_back(static_cast<char16_t>(word()));
    request.text = text;
    Editor& box = (which & 1) ? static_cast<Editor&>(results) : input;
    send(box, request);
  }
  return 0;
}
