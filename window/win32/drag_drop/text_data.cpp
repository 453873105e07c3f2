/*
 * Offers a string as an OLE data object, and reads text back out of a data object from any source.
 * On the giving side TextData answers each GetData with a fresh block of global memory, and
 * FormatList tells a target what it may ask for. On the taking side offersText only queries, while
 * textOf fetches the data. Both sides go by the same short list of formats.
 */
#include "window/win32/drag_drop/text_data.h"

#include <array>
#include <optional>

#include "window/win32/com_ids.h"
#include "window/win32/global_text.h"
#include "window/win32/uia/com_object.h"

namespace velorin::win32 {

namespace {

// The order is the preference: Unicode text is tried and listed first, as the ANSI text can lose
// characters.
constexpr std::array<CLIPFORMAT, 2> kFormats = {CF_UNICODETEXT, CF_TEXT};

FORMATETC formatOf(CLIPFORMAT format) {
  return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// tymed is a set of bits, so a target that takes global memory among other media matches too.
bool ours(const FORMATETC& format) {
  return format.dwAspect == DVASPECT_CONTENT && (format.tymed & TYMED_HGLOBAL) != 0 &&
         (format.cfFormat == CF_UNICODETEXT || format.cfFormat == CF_TEXT);
}

// The two formats, one after the other, for a target that asks what there is.
class FormatList : public uia::ComObject<IEnumFORMATETC, kIidEnumFormatEtc> {
 public:
  explicit FormatList(std::size_t next = 0) : next_(next) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG given = 0;
    // Asked for 3 from the start, this gives 2 and S_FALSE; the call after that gives 0.
    for (; given < count && next_ < kFormats.size(); ++given)
      out[given] = formatOf(kFormats[next_++]);
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // With next_ at 1, skipping 1 reaches the end and is still S_OK; skipping 2 would pass it, so
    // next_ is put back to 2 and the answer is S_FALSE.
    next_ += count;
    if (next_ <= kFormats.size()) return S_OK;
    next_ = kFormats.size();
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new FormatList(next_);
    return S_OK;
  }

 private:
  std::size_t next_;
};

class TextData : public uia::ComObject<IDataObject, kIidDataObject> {
 public:
  explicit TextData(std::u16string_view text) : text_(text) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format == nullptr || medium == nullptr) return E_POINTER;
    if (!ours(*format)) return DV_E_FORMATETC;
    HGLOBAL memory =
        format->cfFormat == CF_UNICODETEXT ? globalOfText(text_) : globalOfAnsiText(text_);
    if (memory == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // With no release object named, the block belongs to the receiver, whose ReleaseStgMedium
    // frees it.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (format == nullptr) return E_POINTER;
    return ours(*format) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out == nullptr) return E_POINTER;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *out = new FormatList;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::u16string text_;
};

std::optional<std::u16string> textIn(IDataObject* data, CLIPFORMAT format) {
  FORMATETC wanted = formatOf(format);
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&wanted, &medium))) return std::nullopt;
  std::optional<std::u16string> text;
  // Another program may have filled the medium, so its kind is checked before the handle is read
  // as global memory.
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
    text =
        format == CF_UNICODETEXT ? textOfGlobal(medium.hGlobal) : textOfAnsiGlobal(medium.hGlobal);
  }
  // The medium is ours after a successful GetData, so it is released even when its kind was not
  // the one wanted.
  ReleaseStgMedium(&medium);
  return text;
}

}  // namespace

IDataObject* makeTextData(std::u16string_view text) {
  return new TextData(text);
}

bool offersText(IDataObject* data) {
  if (data == nullptr) return false;
  for (const CLIPFORMAT format : kFormats) {
    FORMATETC wanted = formatOf(format);
    // S_FALSE also counts as success to SUCCEEDED, so only S_OK is taken as a yes.
    if (data->QueryGetData(&wanted) == S_OK) return true;
  }
  return false;
}

std::optional<std::u16string> textOf(IDataObject* data) {
  if (data == nullptr) return std::nullopt;
  for (const CLIPFORMAT format : kFormats) {
    // A format that cannot be fetched or read falls through to the next one.
    if (std::optional<std::u16string> text = textIn(data, format)) return text;
  }
  return std::nullopt;
}

}  // namespace velorin::win32
