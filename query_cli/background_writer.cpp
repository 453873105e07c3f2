/*
 * Passes two buffers between the caller and one writing thread: swap() hands over a full one as
 * pending_ and takes spare_, then run() writes it and gives it back as spare_. A non-null pending_
 * means work is outstanding, and changed_ signals both directions.
 */
#include "query_cli/background_writer.h"

namespace velorin::cli {

// thread_ is declared last, so run() starts with the other members already initialised.
BackgroundWriter::BackgroundWriter(Stream stream, std::size_t bufferSize)
    : stream_(stream), spare_(new unsigned char[bufferSize]), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_ == nullptr; });
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::unique_ptr<unsigned char[]> BackgroundWriter::swap(std::unique_ptr<unsigned char[]> full,
                                                        std::size_t size) {
  std::unique_ptr<unsigned char[]> empty;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_ == nullptr; });
    pending_ = std::move(full);
    pendingSize_ = size;
    empty = std::move(spare_);
  }
  changed_.notify_all();
  return empty;
}

bool BackgroundWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_ == nullptr; });
  return !failed();
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ != nullptr || stopping_; });
    if (pending_ == nullptr) return;
    unsigned char* const bytes = pending_.get();
    const std::size_t size = pendingSize_;
    // Unlocked for the slow write; pending_ stays set, so swap() keeps waiting and the buffer
    // stays alive.
    lock.unlock();
    // After a failure nothing more goes out, as when writing in turn.
    if (!failed()) {
      if (const int error = writeBytes(stream_, bytes, size)) {
        // Relaxed is enough for wait(): the mutex taken below orders this store before its check.
        error_.store(error, std::memory_order_relaxed);
      }
    }
    lock.lock();
    spare_ = std::move(pending_);
    changed_.notify_all();
  }
}

}  // namespace velorin::cli
