/*
 * Answers UI Automation's questions about a box as a whole: which patterns it offers, what its
 * properties are and which host provider stands behind its window. Answers are read from the
 * shared BoxLink at the time of the call, so nothing here has to be refreshed when the box
 * changes. Once the link is detached, all but the provider options fail with kElementNotAvailable,
 * though the object itself lives until its last reference is released.
 */
#include "window/win32/uia/element_provider.h"

#include <utility>

#include "window/win32/uia/com_object.h"
#include "window/win32/uia/core.h"
#include "window/win32/uia/text_pattern.h"
#include "window/win32/uia/value_pattern.h"
#include "window/win32/wide.h"

namespace velorin::win32::uia {

namespace {

// VARIANT_TRUE is -1, so a C++ bool or a BOOL must not be stored in boolVal directly.
void giveBool(bool value, VARIANT* out) {
  out->vt = VT_BOOL;
  out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// If the allocation fails, `out` is left as a null VT_BSTR, which can still be cleared.
HRESULT giveText(std::wstring_view text, VARIANT* out) {
  out->vt = VT_BSTR;
  return giveString(fromWide(text), &out->bstrVal);
}

class ElementProvider final
    : public ComObject<IRawElementProviderSimple, kIidRawElementProviderSimple> {
 public:
  explicit ElementProvider(std::shared_ptr<BoxLink> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
    if (out == nullptr) return E_POINTER;
    // COM's threading: calls come on the box's own thread, where the focus is known.
    *out = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                        ProviderOptions_UseComThreading);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    // A new pattern object is made on each request. Any other pattern leaves null with S_OK, which
    // is how a provider says that it does not support one.
    if (pattern == UIA_ValuePatternId) *out = makeValuePattern(link_);
    if (pattern == UIA_TextPatternId) *out = makeTextPattern(link_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    // Sets VT_EMPTY, which is what an unhandled property and an empty help text return along with
    // S_OK.
    VariantInit(out);
    if (!link_->alive()) return kElementNotAvailable;
    HWND window = link_->window();
    switch (property) {
      case UIA_NamePropertyId:
        return giveText(link_->name(), out);
      case UIA_HelpTextPropertyId:
        return link_->helpText().empty() ? S_OK : giveText(link_->helpText(), out);
      case UIA_AutomationIdPropertyId:
        return giveText(link_->automationId(), out);
      case UIA_ControlTypePropertyId:
        out->vt = VT_I4;
        out->lVal = kEditControlTypeId;
        return S_OK;
      case UIA_IsKeyboardFocusablePropertyId:
        giveBool(IsWindowEnabled(window) != FALSE, out);
        return S_OK;
      case UIA_HasKeyboardFocusPropertyId:
        // GetFocus sees only the calling thread's focus, so this depends on the COM threading
        // chosen in get_ProviderOptions.
        giveBool(GetFocus() == window, out);
        return S_OK;
      case UIA_IsEnabledPropertyId:
        giveBool(IsWindowEnabled(window) != FALSE, out);
        return S_OK;
      case UIA_IsPasswordPropertyId:
        giveBool(false, out);
        return S_OK;
      case UIA_ValueIsReadOnlyPropertyId:
        giveBool(link_->readOnly(), out);
        return S_OK;
      // These must agree with GetPatternProvider: a pattern taken out there has to be answered
      // false here.
      case UIA_IsValuePatternAvailablePropertyId:
      case UIA_IsTextPatternAvailablePropertyId:
        giveBool(true, out);
        return S_OK;
      default:
        return S_OK;  // empty: the host's provider answers from the window
    }
  }

  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!link_->alive()) return kElementNotAvailable;
    return hostProviderFromHwnd(link_->window(), out);
  }

 private:
  // Shared ownership keeps the link valid for a client that holds the provider after BoxAutomation
  // is destroyed.
  std::shared_ptr<BoxLink> link_;
};

}  // namespace

IRawElementProviderSimple* makeElementProvider(std::shared_ptr<BoxLink> link) {
  return new ElementProvider(std::move(link));
}

}  // namespace velorin::win32::uia
