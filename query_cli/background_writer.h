#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "query_cli/standard_streams.h"

namespace velorin::cli {

// Writes full buffers to a stream on a thread of its own, one at a time, while the caller fills
// the next: the kernel's work of storing the output and the program's work of making it then
// overlap instead of taking turns. Two buffers, handed back and forth.
class BackgroundWriter {
 public:
  BackgroundWriter(Stream stream, std::size_t bufferSize);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Hands over `full` (its first `size` bytes) and returns an empty buffer of bufferSize,
  // waiting while the buffer before is still being written.
  std::unique_ptr<unsigned char[]> swap(std::unique_ptr<unsigned char[]> full, std::size_t size);
  // Waits until everything handed over has been written; false when any of it failed.
  bool wait();
  bool failed() const noexcept { return error() != 0; }
  // The system's error code of the write that failed, or 0.
  int error() const noexcept { return error_.load(std::memory_order_relaxed); }

 private:
  void run();

  const Stream stream_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<unsigned char[]> pending_;  // being written, or about to be
  std::size_t pendingSize_ = 0;
  std::unique_ptr<unsigned char[]> spare_;  // written, free to fill again
  bool stopping_ = false;
  std::atomic<int> error_{0};
  std::thread thread_;
};

}  // namespace velorin::cli
