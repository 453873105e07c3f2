// Both boxes' models driven by long random sequences of what a user and the program do, and
// checked after every step against what their headers promise: selections within the text,
// edits leaving the caret on the box's own character boundaries, textChanged replayed on a
// copy giving the text, rows that rejoin to the text, the view within its range, undo all the
// way and redo all the way, and text units that tile the text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fixed_advances.h"
#include "tests/support/reordered_run.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"
#include "window/box/text_units.h"

namespace {

using namespace velorin::box;  // NOLINT(google-build-using-namespace)

// Which promise broke, by the line of its check.
void check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "box_fuzzer.cpp:%d: a promise was broken\n", line);
  std::abort();
}

// Set when a step changes a box's font, so that the next run starts with its own again.
bool fontChanged = false;

// The bytes as a stream of choices; past the end, zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& from) {
    return from[byte() % N];
  }
  // Offsets within a little past the text, and the extremes a message may carry.
  long offset(std::size_t size) {
    const std::uint8_t kind = byte();
    switch (kind % 8) {
      case 0:
        return -1;
      case 1:
        return std::numeric_limits<long>::min();
      case 2:
        return std::numeric_limits<long>::max();
      default:
        return static_cast<long>(word() % (size + 3));
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Pieces typed, pasted and committed: CJK, pairs and lone halves, marks, joiners, right to
// left, line breaks and NUL.
const std::array<std::u16string_view, 21> kPieces = {
    u"中",
    u"国人",
    u"a",
    u"foo.bar",
    u" ",
    u"\r",
    u"\n",
    u"\r\n",
    std::u16string_view(u"\0", 1),
    u"\U00020BB7",
    u"\U0001F600",
    u"\xD800",
    u"\xDC00",
    u"\u0301",
    u"e\u0301",
    u"\u200D",
    u"\U0001F468\u200D\U0001F469",
    u"\U0001F1E8\U0001F1F3",
    u"שלום",
    u"سلام",
};

const std::array<Key, 20> kKeys = {
    Key::Left,     Key::Right,     Key::Up,     Key::Down,   Key::Home, Key::End, Key::PageUp,
    Key::PageDown, Key::Backspace, Key::Delete, Key::Insert, Key::A,    Key::C,   Key::D,
    Key::K,        Key::U,         Key::V,      Key::X,      Key::Y,    Key::Z,
};

const std::array<Command, 7> kCommands = {
    Command::Undo,  Command::Redo,   Command::Cut,       Command::Copy,
    Command::Paste, Command::Delete, Command::SelectAll,
};

// A host that keeps the clipboards in memory, replays every reported change on a copy of the
// text, and keeps the ticker's state.
class CheckingHost : public Host {
 public:
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override {
    check(offset <= copy.size() && copy.compare(offset, removed.size(), removed) == 0);
    copy.replace(offset, removed.size(), inserted);
    changed = true;
  }
  Platform platform() const override { return platform_; }
  void setClipboard(std::u16string_view text) override { clipboard = std::u16string(text); }
  std::optional<std::u16string> clipboardText() const override { return clipboard; }
  void setPrimarySelection(std::u16string_view text) override { primary = std::u16string(text); }
  std::optional<std::u16string> primarySelectionText() const override { return primary; }
  void startTicker(int intervalMs) override {
    check(intervalMs > 0);
    ticking = true;
  }
  void stopTicker() override { ticking = false; }
  std::optional<Command> chooseFromMenu(std::span<const MenuEntry> entries, Point) override {
    for (const MenuEntry& e : entries)
      if (e.enabled && e.command == wanted) return e.command;
    return std::nullopt;
  }

  Platform platform_ = Platform::Linux;
  std::u16string copy;
  bool changed = false;
  bool ticking = false;
  Command wanted = Command::Copy;
  std::optional<std::u16string> clipboard;
  std::optional<std::u16string> primary;
};

constexpr std::uint8_t kFonts = 4;

AdvanceCache::Measure font(std::uint8_t kind) {
  switch (kind % kFonts) {
    case 0:
      return velorin::testing::fixedAdvances();
    case 1:
      // Zero advances among the rest: a font without some glyphs.
      return [](std::u16string_view cluster) { return cluster[0] % 3 == 0 ? 0.0 : 7.5; };
    case 2: {
      // A text engine that shapes the runs and reverses Hebrew in them, as bidi does.
      AdvanceCache::Measure m = velorin::testing::fixedAdvances();
      m.engine.shape = [](std::u16string_view text, Direction) {
        return std::make_shared<const velorin::testing::ReorderedRun>(text);
      };
      return m;
    }
    default: {
      // An engine that joins more than the portable rule: a spacing mark to what precedes.
      AdvanceCache::Measure m = velorin::testing::fixedAdvances();
      m.clusters = [](std::u16string_view text) -> std::size_t {
        std::size_t length = portableClusterLength(text);
        while (length < text.size() && text[length] == u'\u093E') ++length;
        return length;
      };
      return m;
    }
  }
}

bool onBoundary(std::u16string_view text, std::size_t offset, const Clusters& clusters) {
  return clusters.startOf(text, offset) == offset;
}

// Units of one kind tile the text: each holds the offset it was asked for and the next one
// begins where it ends.
void checkTiling(const TextUnits& units, TextUnit unit) {
  const std::size_t size = units.size();
  if (size > 400) return;  // enough for the rule, and fast
  std::size_t at = 0;
  while (at < size) {
    const TextSpan span = units.around(unit, at);
    check(span.start <= at && at < span.end && span.end <= size);
    for (std::size_t inside = span.start; inside < span.end; ++inside) {
      const TextSpan again = units.around(unit, inside);
      check(again.start == span.start && again.end == span.end);
    }
    at = span.end;
  }
}

// `edited`: the text changed by this step, where no selection the program set inside a
// character, and no font with other clusters, could have come back by an undo.
void checkInput(const InputBox& box, const CheckingHost& host, bool edited) {
  const std::u16string& text = box.text();
  check(host.copy == text);
  check(box.anchor() <= text.size() && box.caret() <= text.size());
  const Clusters& clusters = box.advances().clusters();
  if (edited) {
    check(onBoundary(text, box.caret(), clusters));
    check(onBoundary(text, box.anchor(), clusters));
  }
  check(box.firstShown() <= text.size());
  for (const Cell& cell : box.visibleCells()) {
    check(cell.x < box.viewportWidth() && cell.width >= 0 && !cell.text.empty());
  }
  if (const auto x = box.xOf(box.caret())) check(*x >= 0 && *x <= box.viewportWidth());
}

void checkResults(const ResultsBox& box) {
  const std::u16string text = box.text();
  check(box.anchor() <= text.size() && box.caret() <= text.size());
  check(box.firstVisibleRow() < box.rowCount() && box.lastFirstRow() < box.rowCount());
  // The rows, with the line breaks between them, are the text again.
  std::size_t at = 0;
  for (std::size_t i = 0; i < box.rowCount(); ++i) {
    const ResultLog::Row row = box.row(i);
    check(row.start >= at && row.start <= text.size());
    for (std::size_t gap = at; gap < row.start; ++gap)
      check(text[gap] == u'\r' || text[gap] == u'\n');
    check(text.compare(row.start, row.text.size(), row.text) == 0);
    at = row.start + row.text.size();
  }
  for (; at < text.size(); ++at) check(text[at] == u'\r' || text[at] == u'\n');
  check(box.caretRow() < box.rowCount());
}

// Undo all the way and redo all the way give the newest text back.
void checkHistory(InputBox& box) {
  while (box.canRedo()) box.redo();
  const std::u16string now = box.text();
  std::size_t undone = 0;
  while (box.canUndo()) {
    box.undo();
    check(++undone <= InputBox::kHistorySteps);
  }
  while (box.canRedo()) box.redo();
  check(box.text() == now);
}

Point pointFrom(Input& in) {
  // Inside the text and far outside it on every side.
  const auto coordinate = [&](std::uint8_t b) {
    return b < 200 ? static_cast<double>(b) : (static_cast<double>(b) - 228) * 1000;
  };
  const double x = coordinate(in.byte());
  const double y = coordinate(in.byte());
  return {x, y};
}

void playInput(Input& in, InputBox& box, CheckingHost& host, long long& time, bool& exact) {
  const std::uint8_t op = in.byte();
  host.changed = false;
  bool edited = false;
  switch (op % 16) {
    case 0:
      box.insert(in.pick(kPieces));
      edited = true;
      break;
    case 1: {
      const Key key = in.pick(kKeys);
      const std::uint8_t m = in.byte();
      box.pressKey(key, {.shift = (m & 1) != 0, .control = (m & 2) != 0, .alt = (m & 4) != 0});
      edited = true;
      break;
    }
    case 2: {
      const std::uint8_t b = in.byte();
      time += (b & 0x80) ? 10 : 1000;
      box.pointerPressed(pointFrom(in), (b & 1) != 0, time, 1 + b % 3);
      break;
    }
    case 3:
      box.pointerMoved(pointFrom(in));
      break;
    case 4:
      box.pointerReleased();
      check(!host.ticking);
      break;
    case 5:
      box.tick();
      break;
    case 6: {
      const Command c = in.pick(kCommands);
      if (box.canRun(c)) box.run(c);
      edited = true;
      break;
    }
    case 7: {
      std::u16string text;
      for (std::uint8_t n = in.byte() % 6; n > 0; --n) text += in.pick(kPieces);
      ((in.byte() & 1) ? host.clipboard : host.primary) = text;
      break;
    }
    case 8:
      box.selectByMessage(in.offset(box.size()), in.offset(box.size()));
      exact = false;
      break;
    case 9:
      box.setSelection(static_cast<std::size_t>(in.offset(box.size())),
                       static_cast<std::size_t>(in.offset(box.size())));
      exact = false;
      break;
    case 10:
      box.setViewportWidth(static_cast<double>(in.byte()) - 20);
      break;
    case 11:
      box.setFont(font(in.byte()));
      fontChanged = true;
      exact = false;
      break;
    case 12: {
      std::u16string preedit;
      for (std::uint8_t n = in.byte() % 4; n > 0; --n) preedit += in.pick(kPieces);
      box.setPreedit(preedit, in.byte());
      edited = true;
      break;
    }
    case 13: {
      const auto from = static_cast<long>(static_cast<std::int8_t>(in.byte()));
      const std::size_t length =
          (in.byte() & 0x80) ? std::numeric_limits<std::size_t>::max() : in.byte() % 12;
      box.commit(in.pick(kPieces), from, length);
      edited = true;
      break;
    }
    case 14: {
      const auto start = static_cast<std::size_t>(in.offset(box.size()));
      box.replace(start, in.byte() % 8, (in.byte() & 1) ? in.pick(kPieces) : u"");
      edited = true;
      break;
    }
    default: {
      const InputBoxUnits units(box);
      checkTiling(units, TextUnit::Character);
      checkTiling(units, TextUnit::Word);
      if (in.byte() % 4 == 0) checkHistory(box);
      break;
    }
  }
  checkInput(box, host, edited && host.changed && exact);
}

void playResults(Input& in, ResultsBox& box, CheckingHost& host, long long& time) {
  const std::uint8_t op = in.byte();
  switch (op % 12) {
    case 0: {
      std::u16string line;
      for (std::uint8_t n = in.byte() % 8; n > 0; --n) line += in.pick(kPieces);
      box.prepend(line + u"\r\n");
      break;
    }
    case 1:
      box.setText((in.byte() & 1) ? u"" : u"中:5448 国:2590 \r\n");
      break;
    case 2: {
      const Key key = in.pick(kKeys);
      const std::uint8_t m = in.byte();
      box.pressKey(key, {.shift = (m & 1) != 0, .control = (m & 2) != 0, .alt = (m & 4) != 0});
      break;
    }
    case 3: {
      const std::uint8_t b = in.byte();
      time += (b & 0x80) ? 10 : 1000;
      box.pointerPressed(pointFrom(in), (b & 1) != 0, time, 1 + b % 3);
      break;
    }
    case 4:
      box.pointerMoved(pointFrom(in));
      break;
    case 5:
      box.pointerReleased();
      check(!host.ticking);
      break;
    case 6:
      box.tick();
      break;
    case 7:
      box.scrollBy((in.byte() & 1) ? in.offset(box.rowCount()) : -1 - in.offset(box.rowCount()));
      break;
    case 8:
      box.selectByMessage(in.offset(box.size()), in.offset(box.size()));
      break;
    case 9:
      box.setViewport(static_cast<double>(in.byte()) - 20, static_cast<double>(in.byte()) - 20);
      break;
    case 10:
      box.setFont(font(in.byte()), in.byte() % 30);
      fontChanged = true;
      break;
    default: {
      const ResultsBoxUnits units(box);
      checkTiling(units, TextUnit::Character);
      checkTiling(units, TextUnit::Word);
      checkTiling(units, TextUnit::Line);
      const Command c = in.pick(kCommands);
      host.wanted = c;
      box.openContextMenu({0, 0});
      break;
    }
  }
  checkResults(box);
}

}  // namespace

// A font, or a setup, of its own for each run: the boxes themselves live across runs, since
// a new box's advance table costs more than most runs, and each run starts them afresh.
struct Boxes {
  CheckingHost inputHost;
  CheckingHost resultsHost;
  InputBox input;
  ResultsBox results;
  std::optional<std::uint8_t> inputFont;
  std::optional<std::uint8_t> resultsFont;
  long long time = 100000;
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Boxes boxes;
  Input in(data, size);
  const std::uint8_t setup = in.byte();
  boxes.inputHost = CheckingHost{};
  boxes.resultsHost = CheckingHost{};
  boxes.inputHost.platform_ = boxes.resultsHost.platform_ =
      (setup & 1) ? Platform::Windows : Platform::Linux;
  InputBox& input = boxes.input;
  ResultsBox& results = boxes.results;
  input.setHost(nullptr);
  results.setHost(nullptr);
  input.pointerReleased();
  results.pointerReleased();
  if (fontChanged) boxes.inputFont = boxes.resultsFont = std::nullopt;
  fontChanged = false;
  if (boxes.inputFont != (setup >> 1) % kFonts) {
    boxes.inputFont = static_cast<std::uint8_t>((setup >> 1) % kFonts);
    input.setFont(font(*boxes.inputFont));
  }
  if (boxes.resultsFont != (setup >> 3) % kFonts) {
    boxes.resultsFont = static_cast<std::uint8_t>((setup >> 3) % kFonts);
    results.setFont(font(*boxes.resultsFont), 10);
  }
  input.setText(u"");
  input.setViewportWidth(61);
  results.setText(u"");
  results.setViewport(60, 30);
  results.scrollTo(0);
  input.setHost(&boxes.inputHost);
  results.setHost(&boxes.resultsHost);
  // Far from the last run's clicks, so that none counts as the next of them.
  boxes.time += 1000000;
  bool exact = true;
  while (in.more()) {
    if (in.byte() & 1) {
      playResults(in, results, boxes.resultsHost, boxes.time);
    } else {
      playInput(in, input, boxes.inputHost, boxes.time, exact);
    }
  }
  return 0;
}
