/*
 * Hands out text ranges over the box's text, each made from offsets that the link or its units
 * report at that moment. A new range carries one reference, which goes to the client directly or,
 * for the two array answers, into a SAFEARRAY of one element by way of giveArray. From then on the
 * range follows edits by itself through the link.
 */
#include "window/win32/uia/text_pattern.h"

#include <utility>

#include "window/win32/uia/com_object.h"
#include "window/win32/uia/text_range.h"

namespace velorin::win32::uia {

namespace {

class TextPattern final : public ComObject<ITextProvider, kIidTextProvider> {
 public:
  explicit TextPattern(std::shared_ptr<BoxLink> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
    // The span is worked out before giveArray runs, so life is tested here too: detach() has freed
    // the units, and reading them would fail. The empty span is a mere filler, since giveArray
    // then refuses.
    return giveArray(link_->alive() ? link_->units().selection() : box::TextSpan{}, out);
  }

  HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** out) override {
    return giveArray(link_->alive() ? link_->units().inView() : box::TextSpan{}, out);
  }

  HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple*,
                                           ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return E_INVALIDARG;  // a box has no child elements
  }

  HRESULT STDMETHODCALLTYPE RangeFromPoint(Point point, ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // Start and end are the same, so the range is an empty one at the point: offset 40 gives {40,
    // 40}.
    const std::size_t offset = link_->offsetAt(point);
    *out = makeTextRange(link_, {offset, offset});
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    *out = makeTextRange(link_, {0, link_->units().size()});
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(SupportedTextSelection* out) override {
    if (out == nullptr) return E_POINTER;
    *out = SupportedTextSelection_Single;
    return S_OK;
  }

 private:
  HRESULT giveArray(box::TextSpan span, SAFEARRAY** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    *out = arrayOfOne(makeTextRange(link_, span));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  std::shared_ptr<BoxLink> link_;
};

}  // namespace

ITextProvider* makeTextPattern(std::shared_ptr<BoxLink> link) {
  return new TextPattern(std::move(link));
}

}  // namespace velorin::win32::uia
