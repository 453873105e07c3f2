#pragma once

#include <ole2.h>
#include <windows.h>

#include <functional>

#include "window/box/editor.h"
#include "window/box/host.h"

namespace velorin::win32 {

// A box as a drop target of OLE for text from any program, this one too: while the text is
// held over the box its caret follows the pointer, and the box's own drop rules put the text
// where it falls. Ctrl copies; otherwise a move where the source allows one, as in a rich
// edit box. Starts OLE on the box's thread for as long as it lives.
class DropTarget {
 public:
  // `textPoint` turns a point of the window's client area into the model's terms.
  DropTarget(HWND window, box::Editor& editor, std::function<box::Point(POINT)> textPoint);
  ~DropTarget();
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  // Whether OLE runs on this thread: without it nothing is dragged in or out.
  bool ready() const { return oleStarted_; }

 private:
  HWND window_;
  bool oleStarted_;
  bool registered_ = false;
};

// The effect of a drop held with `keys` (MK_CONTROL, ...) where the source allows `allowed`.
DWORD dropEffectFor(DWORD keys, DWORD allowed);

}  // namespace velorin::win32
