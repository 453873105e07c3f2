#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/box/host.h"

namespace velorin::testing {

// A host that writes down what a box asks of it: the ticker, the capture, the primary
// selection, the changes of the text, and the drags out, which it answers as the test says.
// Nothing here waits for time to pass: a test ticks the box itself.
class RecordingHost : public box::Host {
 public:
  struct Change {
    std::size_t offset;
    std::u16string removed;
    std::u16string inserted;
  };

  explicit RecordingHost(box::Platform platform = box::Platform::Linux) : platform_(platform) {}

  box::Platform platform() const override { return platform_; }
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override {
    changes.push_back({offset, std::u16string(removed), std::u16string(inserted)});
  }
  void setPrimarySelection(std::u16string_view text) override { primary = std::u16string(text); }
  void startTicker(int intervalMs) override {
    ticker = intervalMs;
    ++tickersStarted;
  }
  void stopTicker() override { ticker.reset(); }
  void setCapture(bool on) override { captured = on; }
  bool canDragOut() const override { return dragsOut; }
  double dragStartDistance() const override { return 4; }
  box::DropEffect dragOut(std::u16string_view text, bool mayMove) override {
    dragged = std::u16string(text);
    draggedMayMove = mayMove;
    if (whileDragging) whileDragging();
    return effect;
  }

  // What came of the text by the changes told, replayed on `before`.
  std::u16string replayed(std::u16string before) const {
    for (const Change& c : changes) before.replace(c.offset, c.removed.size(), c.inserted);
    return before;
  }

  std::vector<Change> changes;
  std::optional<std::u16string> primary;
  std::optional<int> ticker;  // its interval while it runs
  int tickersStarted = 0;
  bool captured = false;

  bool dragsOut = false;
  box::DropEffect effect = box::DropEffect::None;
  std::function<void()> whileDragging;  // the drop, where it lands in the same box
  std::optional<std::u16string> dragged;
  bool draggedMayMove = false;

 private:
  box::Platform platform_;
};

}  // namespace velorin::testing
