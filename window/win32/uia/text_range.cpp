/*
 * Implements the text ranges a client holds, moves, compares and reads. A range is a span of
 * offsets plus the shared BoxLink: it registers the span when it is made and removes it when
 * destroyed, and in between the link rewrites the span as the text is edited. Unit arithmetic is
 * left to the box model, while screen positions, selection and scrolling go through the link.
 * Methods that take a second range first pass it through check, because offsets mean something
 * only within one box. Those that read or change the box test alive() first, since the link has no
 * model after detach.
 */
#include "window/win32/uia/text_range.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "window/win32/uia/com_object.h"
#include "window/win32/uia/core.h"
#include "window/win32/wide.h"

namespace velorin::win32::uia {

namespace {

// Asked of a range to find out that it is one of ours, and which.
constexpr GUID kIidOurRange = {
    0x6a1f3c2e, 0x5b7d, 0x4e19, {0x9c, 0x0a, 0x3e, 0x51, 0x77, 0x2d, 0x64, 0xb8}};

// Format becomes the whole document, since no change of font can divide the text. A value outside
// the enumeration ends there too.
box::TextUnit unitOf(TextUnit unit) {
  switch (unit) {
    case TextUnit_Character:
      return box::TextUnit::Character;
    case TextUnit_Word:
      return box::TextUnit::Word;
    case TextUnit_Line:
      return box::TextUnit::Line;
    case TextUnit_Paragraph:
      return box::TextUnit::Paragraph;
    case TextUnit_Page:
      return box::TextUnit::Page;
    case TextUnit_Format:  // the box has one font for all its text
    case TextUnit_Document:
      break;
  }
  return box::TextUnit::Document;
}

// Lowers the text in place, code unit by code unit, so its length and offsets stay the same.
// FindText relies on this when it turns a match in folded text into a span of the real one.
std::u16string folded(std::u16string text) {
  CharLowerBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
  return text;
}

class TextRange final : public ComObject<ITextRangeProvider, kIidTextRangeProvider> {
 public:
  TextRange(std::shared_ptr<BoxLink> link, box::TextSpan span)
      : link_(std::move(link)), span_(span) {
    // The link keeps this address, so the object must stay where it is; ComObject forbids copying
    // it.
    link_->track(&span_);
  }
  // Without this the link would write into freed memory at the next edit. It also works once the
  // box has gone, because the range's own share keeps the link alive.
  ~TextRange() override { link_->untrack(&span_); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // Hands out the TextRange pointer itself, not the interface, since check casts the result
    // straight back to TextRange. The reference added here is the one check releases.
    if (out != nullptr && IsEqualGUID(iid, kIidOurRange)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(iid, out);
  }

  // The copy registers a span of its own, so moving one range leaves the other where it is, while
  // edits of the text shift both.
  HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    *out = makeTextRange(link_, span_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* out) override {
    if (out == nullptr) return E_POINTER;
    const TextRange* other = nullptr;
    if (const HRESULT refused = check(range, other); FAILED(refused)) return refused;
    *out = other->span_ == span_ ? TRUE : FALSE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint,
                                             ITextRangeProvider* target,
                                             TextPatternRangeEndpoint targetEndpoint,
                                             int* out) override {
    if (out == nullptr) return E_POINTER;
    const TextRange* other = nullptr;
    if (const HRESULT refused = check(target, other); FAILED(refused)) return refused;
    const std::size_t here = endOf(span_, endpoint);
    // With this endpoint at 3 and the target's at 7, the answer is -1.
    const std::size_t there = endOf(other->span_, targetEndpoint);
    *out = here < there ? -1 : here > there ? 1 : 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) override {
    if (!link_->alive()) return kElementNotAvailable;
    span_ = box::expandToUnit(link_->units(), unitOf(unit), span_);
    return S_OK;
  }

  // The search direction is ignored: the answer is the whole range or none of it, which is the
  // same from either end.
  HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value, BOOL,
                                          ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // One font and one state for the whole text: the range has the attribute all through,
    // or nowhere.
    VARIANT own{};
    if (FAILED(attributeValue(attribute, &own))) return E_FAIL;
    // VarCmp reports its result as distinct success codes, so SUCCEEDED would accept unequal
    // values as well. An empty range has no text to carry the attribute and finds nothing.
    if (VarCmp(&own, &value, LOCALE_INVARIANT, 0) == static_cast<HRESULT>(VARCMP_EQ) &&
        !span_.empty()) {
      *out = makeTextRange(link_, span_);
    }
    // Frees the font name's string; for a number or a bool it does nothing to free.
    VariantClear(&own);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                     ITextRangeProvider** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // The length comes from the BSTR itself and not from a terminator, so embedded nulls stay part
    // of the search.
    const std::u16string wanted =
        text != nullptr ? fromWide({text, SysStringLen(text)}) : std::u16string();
    // An empty string would match at any position, so it is refused.
    if (wanted.empty()) return E_INVALIDARG;
    // Only the range's own text is searched, so a match is relative to its start: a range from 10
    // with a match of 3 units at 4 gives 14 to 17. No match leaves null and still returns S_OK.
    std::u16string within = link_->units().text(span_);
    const std::u16string sought = ignoreCase ? folded(wanted) : wanted;
    if (ignoreCase) within = folded(std::move(within));
    const std::size_t found = backward ? within.rfind(sought) : within.find(sought);
    if (found != std::u16string::npos) {
      const std::size_t start = span_.start + found;
      *out = makeTextRange(link_, {start, start + sought.size()});
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    VariantInit(out);
    if (!link_->alive()) return kElementNotAvailable;
    if (SUCCEEDED(attributeValue(attribute, out))) return S_OK;
    // An attribute the box does not know is answered with UI Automation's reserved object, which a
    // client can tell from an empty value.
    out->vt = VT_UNKNOWN;
    return notSupportedValue(&out->punkVal);
  }

  HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // Four numbers for each piece, in the order left, top, width, height, so a range over two
    // pieces gives 8. A range without pieces gives an empty array, not null.
    std::vector<double> numbers;
    for (const box::RowPiece& piece : link_->units().pieces(span_)) {
      const UiaRect rect = link_->onScreen(piece);
      numbers.insert(numbers.end(), {rect.left, rect.top, rect.width, rect.height});
    }
    *out = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(numbers.size()));
    if (*out == nullptr) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(numbers.size()); ++i) {
      SafeArrayPutElement(*out, &i, &numbers[static_cast<std::size_t>(i)]);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The link's pointer carries no reference, so one is added below for the caller to release.
    if (!link_->alive() || link_->element() == nullptr) return kElementNotAvailable;
    *out = link_->element();
    (*out)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // -1 asks for the text without a limit; anything lower is refused.
    if (maxLength < -1) return E_INVALIDARG;
    box::TextSpan read = span_;
    // The limit counts UTF-16 units and never extends the range: 5 to 20 with a limit of 4 reads 5
    // to 9. Only the local copy is shortened.
    if (maxLength >= 0)
      read.end = std::min(read.end, read.start + static_cast<std::size_t>(maxLength));
    return giveString(link_->units().text(read), out);
  }

  HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* out) override {
    if (out == nullptr) return E_POINTER;
    *out = 0;
    if (!link_->alive()) return kElementNotAvailable;
    *out = box::moveByUnits(link_->units(), unitOf(unit), count, span_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint, TextUnit unit,
                                               int count, int* out) override {
    if (out == nullptr) return E_POINTER;
    *out = 0;
    // The count was zeroed above, so a client that overlooks the error reads that nothing moved.
    if (!link_->alive()) return kElementNotAvailable;
    *out = box::moveEndByUnits(link_->units(), endpoint == TextPatternRangeEndpoint_End,
                               unitOf(unit), count, span_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE MoveEndpointByRange(TextPatternRangeEndpoint endpoint,
                                                ITextRangeProvider* target,
                                                TextPatternRangeEndpoint targetEndpoint) override {
    const TextRange* other = nullptr;
    if (const HRESULT refused = check(target, other); FAILED(refused)) return refused;
    // Read before span_ is assigned, so a range may be its own target.
    const std::size_t to = endOf(other->span_, targetEndpoint);
    // An endpoint that passes the other takes it along, which keeps start at or before end. For 5
    // to 9, moving the end to 3 gives 3 to 3, and moving the start to 12 gives 12 to 12.
    if (endpoint == TextPatternRangeEndpoint_End) {
      span_ = {std::min(span_.start, to), to};
    } else {
      span_ = {to, std::max(span_.end, to)};
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Select() override {
    if (!link_->alive()) return kElementNotAvailable;
    link_->select(span_);
    return S_OK;
  }
  // One selection only.
  HRESULT STDMETHODCALLTYPE AddToSelection() override { return kInvalidOperation; }
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return kInvalidOperation; }

  HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override {
    if (!link_->alive()) return kElementNotAvailable;
    link_->scrollIntoView(span_, alignToTop != FALSE);
    return S_OK;
  }

  // Needs nothing of the box, so it answers even after the box has gone, with an empty array.
  HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** out) override {
    if (out == nullptr) return E_POINTER;
    // Text only: no element stands inside a box.
    *out = SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  static std::size_t endOf(box::TextSpan span, TextPatternRangeEndpoint endpoint) {
    return endpoint == TextPatternRangeEndpoint_End ? span.end : span.start;
  }

  // `range` as one of ours over the same box.
  HRESULT check(ITextRangeProvider* range, const TextRange*& other) const {
    if (!link_->alive()) return kElementNotAvailable;
    if (range == nullptr) return E_INVALIDARG;
    void* found = nullptr;
    // A range from another provider does not know this private id and fails here, before anything
    // is cast to TextRange.
    if (FAILED(range->QueryInterface(kIidOurRange, &found)) || found == nullptr) {
      return E_INVALIDARG;
    }
    other = static_cast<const TextRange*>(found);
    // The caller holds `range`, which keeps it alive.
    range->Release();
    // Offsets in two boxes cannot be compared, so both ranges must share the very same link.
    // `other` is set even when this refuses, and callers use it only on success.
    return other->link_ == link_ ? S_OK : E_INVALIDARG;
  }

  // Shared by FindAttribute and GetAttributeValue, which turn E_NOTIMPL into different answers.
  // The font name is a new string that the receiver of `out` must clear.
  HRESULT attributeValue(TEXTATTRIBUTEID attribute, VARIANT* out) const {
    switch (attribute) {
      case kFontNameAttributeId:
        out->vt = VT_BSTR;
        return giveString(fromWide(link_->fontName()), &out->bstrVal);
      case kFontSizeAttributeId:
        out->vt = VT_R8;
        out->dblVal = link_->fontPoints();
        return S_OK;
      case kIsReadOnlyAttributeId:
        out->vt = VT_BOOL;
        out->boolVal = link_->readOnly() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
      default:
        return E_NOTIMPL;
    }
  }

  std::shared_ptr<BoxLink> link_;
  // Start inclusive, end exclusive, in UTF-16 units. It changes through the methods above and also
  // through the pointer the link holds.
  box::TextSpan span_;
};

}  // namespace

// The range starts with one reference, which belongs to the caller.
ITextRangeProvider* makeTextRange(std::shared_ptr<BoxLink> link, box::TextSpan span) {
  return new TextRange(std::move(link), span);
}

// Takes over the caller's reference to `range`, which must not be null. Afterwards the array alone
// keeps the range alive on this function's behalf.
SAFEARRAY* arrayOfOne(ITextRangeProvider* range) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
  if (array != nullptr) {
    LONG index = 0;
    SafeArrayPutElement(array, &index, static_cast<IUnknown*>(range));  // adds its own reference
  }
  // Done even when no array could be made: the range is then let go, and the caller has only the
  // null result to handle.
  range->Release();
  return array;
}

}  // namespace velorin::win32::uia
