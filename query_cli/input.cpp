#include "query_cli/input.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "query_cli/codec/decoders.h"

namespace velorin::cli {

namespace {

constexpr std::size_t kBytes = 1 << 16;
constexpr std::size_t kUnits = TextDecoder::maxUnits(kBytes);
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

struct Piece {
  std::unique_ptr<char16_t[]> units;
  std::size_t size = 0;
  // What follows the piece's units: more input, or the end and why.
  Input::Status after = Input::Status::Piece;
};

}  // namespace

struct Input::State {
  State(ReadStream s, Encoding e, bool c)
      : stream(std::move(s)), encoding(e), chosen(c), decoder(e) {}

  ReadStream stream;
  const bool console = stream.console();

  // The reading side, on the reader's thread (or the caller's, for a console).
  Encoding encoding;
  const bool chosen;
  bool atStart = true;
  TextDecoder decoder;
  DecodeError error;  // read by the caller only after the piece that reports it
  std::unique_ptr<unsigned char[]> bytes{new unsigned char[kBytes]};

  // Handed between the threads: at most one piece waits while the caller holds another.
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::optional<Piece> ready;
  std::vector<Piece> free;
  bool stopping = false;

  // The caller's side.
  Piece current{std::unique_ptr<char16_t[]>(new char16_t[kUnits])};
  bool ended = false;

  std::int64_t readStart();
  void produce(Piece& piece);
  void readAhead();
};

// The first read, made long enough to tell a byte order mark, which may come a byte at a time,
// from text; the mark is taken off, and may choose the decoder.
std::int64_t Input::State::readStart() {
  std::size_t count = 0;
  for (;;) {
    const std::int64_t read = stream.read(bytes.get() + count, kBytes - count);
    if (read < 0) return read;
    count += static_cast<std::size_t>(read);
    const std::size_t compared = std::min(count, sizeof kByteOrderMark);
    const bool markSoFar = std::memcmp(bytes.get(), kByteOrderMark, compared) == 0;
    if (read == 0 || !markSoFar || count >= sizeof kByteOrderMark) {
      if (!markSoFar || count < sizeof kByteOrderMark) return static_cast<std::int64_t>(count);
      break;
    }
  }
  if (!chosen && encoding != Encoding::Utf8) {
    encoding = Encoding::Utf8;
    decoder = TextDecoder(Encoding::Utf8);
  }
  if (encoding != Encoding::Utf8) return static_cast<std::int64_t>(count);
  decoder.skip(sizeof kByteOrderMark);
  count -= sizeof kByteOrderMark;
  std::memmove(bytes.get(), bytes.get() + sizeof kByteOrderMark, count);
  // Only the mark came: that is not yet the end of the input.
  if (count == 0) return stream.read(bytes.get(), kBytes);
  return static_cast<std::int64_t>(count);
}

void Input::State::produce(Piece& piece) {
  piece.size = 0;
  piece.after = Status::Piece;
  std::size_t count = 0;
  if (console) {
    const std::int64_t read = stream.readConsole(piece.units.get(), kBytes);
    if (read <= 0) {
      piece.after = read < 0 ? Status::ReadFailed : Status::End;
      return;
    }
    count = static_cast<std::size_t>(read);
    char16_t* const units = piece.units.get();
    if (atStart && units[0] == u'\uFEFF')
      std::char_traits<char16_t>::move(units, units + 1, --count);
    atStart = false;
  } else {
    const std::int64_t read = atStart ? readStart() : stream.read(bytes.get(), kBytes);
    atStart = false;
    if (read <= 0) {
      piece.after = read < 0 ? Status::ReadFailed : Status::End;
      if (const auto unfinished = decoder.finish(); read == 0 && unfinished) {
        error = *unfinished;
        piece.after = Status::InvalidInput;
      }
      return;
    }
    const auto result =
        decoder.decode(std::span<const unsigned char>(bytes.get(), static_cast<std::size_t>(read)),
                       piece.units.get());
    count = static_cast<std::size_t>(result.end - piece.units.get());
    if (result.error) {
      // What came before the fault is still text to convert: the caller gets it first.
      error = *result.error;
      piece.after = Status::InvalidInput;
    }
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

Input::Input(ReadStream stream, Encoding encoding, bool chosen)
    : state_(std::make_shared<State>(std::move(stream), encoding, chosen)) {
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

bool Input::pieceReady() const {
  // A console is read as the person types, a line at a time: each one is shown at once.
  if (state_->console) return false;
  std::lock_guard lock(state_->mutex);
  return state_->ready.has_value();
}

const DecodeError& Input::error() const noexcept {
  return state_->error;
}

Encoding Input::encoding() const noexcept {
  return state_->encoding;
}

int Input::readError() const noexcept {
  return state_->stream.error();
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
