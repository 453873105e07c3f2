#include "query_cli/input.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "query_cli/standard_streams.h"

namespace velorin::cli {

namespace {

constexpr std::size_t kBytes = 1 << 16;
constexpr std::size_t kUnits = Utf8Decoder::maxUnits(kBytes);

struct Piece {
  std::unique_ptr<char16_t[]> units;
  std::size_t size = 0;
  bool caughtUp = false;
  // What follows the piece's units: more input, or the end and why.
  Input::Status after = Input::Status::Piece;
};

}  // namespace

struct Input::State {
  const bool console = isConsole(Stream::Input);

  // The reading side, on the reader's thread (or the caller's, for a console).
  bool atStart = true;
  Utf8Decoder decoder;
  Utf8Error error;  // read by the caller only after the piece that reports it
  std::unique_ptr<unsigned char[]> bytes{new unsigned char[kBytes]};

  // Handed between the threads: at most one piece waits while the caller holds another.
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Piece> ready;
  std::vector<Piece> free;
  bool stopping = false;

  // The caller's side.
  Piece current{std::unique_ptr<char16_t[]>(new char16_t[kUnits])};
  bool ended = false;

  void produce(Piece& piece);
  void readAhead();
};

void Input::State::produce(Piece& piece) {
  piece.size = 0;
  piece.after = Status::Piece;
  std::size_t count = 0;
  if (console) {
    const std::int64_t read = readConsole(piece.units.get(), kBytes);
    if (read <= 0) {
      piece.after = read < 0 ? Status::ReadFailed : Status::End;
      return;
    }
    piece.caughtUp = true;
    count = static_cast<std::size_t>(read);
  } else {
    const std::int64_t read = readBytes(bytes.get(), kBytes);
    if (read <= 0) {
      piece.after = read < 0 ? Status::ReadFailed : Status::End;
      if (const auto unfinished = decoder.finish(); read == 0 && unfinished) {
        error = *unfinished;
        piece.after = Status::InvalidUtf8;
      }
      return;
    }
    piece.caughtUp = static_cast<std::size_t>(read) < kBytes;
    const auto result =
        decoder.decode(std::span<const unsigned char>(bytes.get(), static_cast<std::size_t>(read)),
                       piece.units.get());
    count = static_cast<std::size_t>(result.end - piece.units.get());
    if (result.error) {
      // What came before the fault is still text to convert: the caller gets it first.
      error = *result.error;
      piece.after = Status::InvalidUtf8;
    }
  }
  char16_t* const units = piece.units.get();
  if (atStart && count != 0) {
    atStart = false;
    if (units[0] == u'\uFEFF') std::char_traits<char16_t>::move(units, units + 1, --count);
  }
  piece.size = count;
}

void Input::State::readAhead() {
  for (;;) {
    Piece piece;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return !free.empty() || stopping; });
      if (stopping) return;
      piece = std::move(free.back());
      free.pop_back();
    }
    produce(piece);
    const bool last = piece.after != Status::Piece;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return !ready || stopping; });
      if (stopping) return;
      ready = std::move(piece);
    }
    changed.notify_all();
    if (last) return;
  }
}

Input::Input() : state_(std::make_shared<State>()) {
  if (state_->console) return;
  // Three buffers in all, made once: one filling, one waiting, one the caller's.
  for (int i = 0; i < 2; ++i) {
    state_->free.push_back(Piece{std::unique_ptr<char16_t[]>(new char16_t[kUnits])});
  }
  std::thread([state = state_] { state->readAhead(); }).detach();
}

Input::~Input() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
}

bool Input::caughtUp() const noexcept {
  return state_->current.caughtUp;
}

const Utf8Error& Input::error() const noexcept {
  return state_->error;
}

Input::Status Input::next(std::u16string_view& units) {
  State& state = *state_;
  for (;;) {
    if (state.ended) return state.current.after;
    if (state.console) {
      state.produce(state.current);
    } else {
      std::unique_lock lock(state.mutex);
      // The piece the caller is done with goes back to the reader.
      state.free.push_back(std::move(state.current));
      state.changed.notify_all();
      state.changed.wait(lock, [&state] { return state.ready.has_value(); });
      state.current = std::move(*state.ready);
      state.ready.reset();
      state.changed.notify_all();
    }
    state.ended = state.current.after != Status::Piece;
    if (state.current.size != 0) {
      units = std::u16string_view(state.current.units.get(), state.current.size);
      return Status::Piece;
    }
  }
}

}  // namespace velorin::cli
