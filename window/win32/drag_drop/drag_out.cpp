#include "window/win32/drag_drop/drag_out.h"

#include <ole2.h>
#include <windows.h>

#include "window/win32/com_ids.h"
#include "window/win32/drag_drop/text_data.h"
#include "window/win32/uia/com_object.h"

namespace velorin::win32 {

namespace {

// The drag goes on while the left button is held; Esc or the right button gives it up, and
// the left button let go drops it.
class DropSource : public uia::ComObject<IDropSource, kIidDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape != FALSE || (keys & MK_RBUTTON) != 0) return DRAGDROP_S_CANCEL;
    if ((keys & MK_LBUTTON) == 0) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

box::DropEffect dragTextOut(std::u16string_view text, bool mayMove) {
  IDataObject* data = makeTextData(text);
  IDropSource* source = new DropSource;
  DWORD effect = DROPEFFECT_NONE;
  const DWORD allowed = mayMove ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_COPY;
  const HRESULT result = DoDragDrop(data, source, allowed, &effect);
  source->Release();
  data->Release();
  if (result != DRAGDROP_S_DROP) return box::DropEffect::None;
  if ((effect & DROPEFFECT_MOVE) != 0 && mayMove) return box::DropEffect::Move;
  if ((effect & DROPEFFECT_COPY) != 0) return box::DropEffect::Copy;
  return box::DropEffect::None;
}

}  // namespace velorin::win32
