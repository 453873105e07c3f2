#include "window/win32/uia/value_pattern.h"

#include <string>
#include <utility>

#include "window/win32/uia/com_object.h"

namespace velorin::win32::uia {

namespace {

class ValuePattern final : public ComObject<IValueProvider, kIidValueProvider> {
 public:
  explicit ValuePattern(std::shared_ptr<BoxLink> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
    if (!link_->alive()) return kElementNotAvailable;
    if (IsWindowEnabled(link_->window()) == FALSE) return kElementNotEnabled;
    if (link_->readOnly()) return kInvalidOperation;
    const std::wstring_view text = value != nullptr ? std::wstring_view(value) : L"";
    link_->replaceText({reinterpret_cast<const char16_t*>(text.data()), text.size()});
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The result is already null here, so a failing call leaves no stray pointer behind.
    if (!link_->alive()) return kElementNotAvailable;
    const box::TextUnits& units = link_->units();
    return giveString(units.text({0, units.size()}), out);
  }

  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
    if (out == nullptr) return E_POINTER;
    if (!link_->alive()) return kElementNotAvailable;
    *out = link_->readOnly() ? TRUE : FALSE;
    return S_OK;
  }

 private:
  std::shared_ptr<BoxLink> link_;
};

}  // namespace

IValueProvider* makeValuePattern(std::shared_ptr<BoxLink> link) {
  return new ValuePattern(std::move(link));
}

}  // namespace velorin::win32::uia
