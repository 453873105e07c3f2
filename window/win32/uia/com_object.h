#pragma once

#include <windows.h>

#include <atomic>
#include <string_view>

namespace velorin::win32::uia {

inline constexpr GUID kIidUnknownInterface = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// COM objects are destroyed by Release, never through a pointer to an interface, which
// therefore has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The reference counting and QueryInterface of a COM object that implements one interface.
// Made with a count of one, which the maker hands on or releases.
template <typename Interface, const GUID& kIid>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (!IsEqualGUID(iid, kIidUnknownInterface) && !IsEqualGUID(iid, kIid)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

// A COM string of `text`; null only when memory ran out.
inline BSTR makeString(std::u16string_view text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                           static_cast<UINT>(text.size()));
}

// `*out` as a COM string, or E_OUTOFMEMORY.
inline HRESULT giveString(std::u16string_view text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = makeString(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace velorin::win32::uia
