/*
 * Registers a box's window with OLE and turns the drag calls that arrive into caret moves and, at
 * the end, one edit of the box's Editor. DragEnter settles whether the data holds text; DragOver
 * and Drop go by that answer until DragLeave or Drop clears it. The same rule picks copy or move
 * for the pointer feedback and for the drop itself, so the two agree.
 */
#include "window/win32/drag_drop/drop_target.h"

#include <optional>
#include <string>
#include <utility>

#include "window/win32/com_ids.h"
#include "window/win32/drag_drop/text_data.h"
#include "window/win32/uia/com_object.h"

namespace velorin::win32 {

namespace {

class BoxDropTarget : public uia::ComObject<IDropTarget, kIidDropTarget> {
 public:
  BoxDropTarget(HWND window, box::Editor& editor, std::function<box::Point(POINT)> textPoint)
      : window_(window), editor_(editor), textPoint_(std::move(textPoint)) {}

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    takesIt_ = offersText(data);
    return DragOver(keys, at, effect);
  }

  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    if (!takesIt_ || editor_.readOnly()) {
      *effect = DROPEFFECT_NONE;
      return S_OK;
    }
    // The caret shows where the text will go.
    const std::size_t offset = offsetAt(at);
    editor_.select(offset, offset);
    *effect = dropEffectFor(keys, *effect);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DragLeave() override {
    takesIt_ = false;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    // The effect comes in as what the source allows and goes out as what was done, so it is read
    // here, before it is set to none.
    const DWORD chosen = takesIt_ && !editor_.readOnly() ? dropEffectFor(keys, *effect) : 0;
    takesIt_ = false;
    *effect = DROPEFFECT_NONE;
    if (chosen == DROPEFFECT_NONE) return S_OK;
    const std::optional<std::u16string> text = textOf(data);
    // A move is reported only once the editor has taken the text, since a source told of a move
    // deletes its own copy.
    if (text && editor_.drop(offsetAt(at), *text, chosen == DROPEFFECT_MOVE)) *effect = chosen;
    return S_OK;
  }

 private:
  std::size_t offsetAt(POINTL screen) const {
    POINT client{screen.x, screen.y};
    ScreenToClient(window_, &client);
    return editor_.offsetAtPoint(textPoint_(client));
  }

  HWND window_;
  box::Editor& editor_;
  std::function<box::Point(POINT)> textPoint_;
  bool takesIt_ = false;
};

}  // namespace

// With copy and move both allowed, Ctrl gives a copy and no key a move. Ctrl over a source that
// allows only a move still moves.
DWORD dropEffectFor(DWORD keys, DWORD allowed) {
  if ((keys & MK_CONTROL) != 0 && (allowed & DROPEFFECT_COPY) != 0) return DROPEFFECT_COPY;
  if ((allowed & DROPEFFECT_MOVE) != 0) return DROPEFFECT_MOVE;
  return allowed & DROPEFFECT_COPY;
}

DropTarget::DropTarget(HWND window, box::Editor& editor, std::function<box::Point(POINT)> textPoint)
    : window_(window), oleStarted_(SUCCEEDED(OleInitialize(nullptr))) {
  if (!oleStarted_) return;
  auto* target = new BoxDropTarget(window, editor, std::move(textPoint));
  // The registration holds the target from now on.
  registered_ = SUCCEEDED(RegisterDragDrop(window, target));
  target->Release();
}

DropTarget::~DropTarget() {
  // Revoked first, while OLE still runs on this thread.
  if (registered_) RevokeDragDrop(window_);
  if (oleStarted_) OleUninitialize();
}

}  // namespace velorin::win32
