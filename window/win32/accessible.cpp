/*
 * Answers a control's WM_GETOBJECT with an accessible object that asks the hooks first and
 * Windows' standard object for the rest. giveAccessibleObject subclasses the control, the subclass
 * procedure passes the message to answerGetObject, and that wraps a new standard object in a
 * ControlAccessible. The hooks are shared: the subclass keeps one reference until WM_NCDESTROY and
 * each object handed out keeps another, so a client may go on asking after the window is gone. A
 * result of 0 along this path means no answer of ours, and the default handling takes over.
 */
#include "window/win32/accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <utility>

#include "window/win32/com_ids.h"

namespace velorin::win32 {

namespace {

// A VARIANT child is either the control itself, as the integer CHILDID_SELF, or an element inside
// it. Only the first is a question for the hooks.
bool isSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT giveString(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // A null BSTR counts as an empty string, so a null result is a failure only when there was text
  // to copy. The caller owns the string.
  return *out != nullptr || text.empty() ? S_OK : E_OUTOFMEMORY;
}

// COM objects are destroyed by Release, never through a pointer to an interface, which
// therefore has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// Everything from the standard object, the few answers the hooks give from them. The
// object also answers IOleWindow itself: WindowFromAccessibleObject asks for it, and the
// standard object's would lead a client back to the standard object, past the hooks.
class ControlAccessible final : public IAccessible, public IOleWindow {
 public:
  // Takes over the caller's reference to `standard`, which must not be null, and gives it back in
  // the destructor. `hooks` must not be null either: the methods use it unchecked.
  ControlAccessible(HWND window, IAccessible* standard,
                    std::shared_ptr<const AccessibleHooks> hooks)
      : window_(window), standard_(standard), hooks_(std::move(hooks)) {}
  ~ControlAccessible() { standard_->Release(); }
  ControlAccessible(const ControlAccessible&) = delete;
  ControlAccessible& operator=(const ControlAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IUnknown is answered through the IAccessible base every time. Both bases derive from
    // IUnknown, and COM compares objects by that pointer, so it has to be the same one at each
    // request.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidDispatch) ||
        IsEqualGUID(iid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (IsEqualGUID(iid, kIidOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, which the client must release.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (out == nullptr) return E_POINTER;
    *out = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch: late-bound clients get the standard object's answers.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }

  // IAccessible: the hooks speak for the control itself, never for a child.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (isSelf(child)) {
      // A hook that returns an empty string has still answered; only an unset optional goes on to
      // the standard object.
      if (auto name = hooks_->name()) return giveString(*name, out);
    }
    return standard_->get_accName(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    if (isSelf(child)) {
      if (auto description = hooks_->description()) return giveString(*description, out);
    }
    return standard_->get_accDescription(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    if (isSelf(child)) {
      if (auto value = hooks_->value()) return giveString(*value, out);
    }
    return standard_->get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    // A null `out` skips the hook and is left to the standard object, as the hook's answer is
    // written straight through the pointer.
    if (isSelf(child) && out != nullptr) {
      if (auto role = hooks_->role()) {
        out->vt = VT_I4;
        out->lVal = *role;
        return S_OK;
      }
    }
    return standard_->get_accRole(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    // The standard object goes first because the hook adjusts its state flags and does not replace
    // them blindly. A failed call or a state that is no VT_I4 is returned untouched.
    const HRESULT result = standard_->get_accState(child, out);
    if (isSelf(child) && SUCCEEDED(result) && out != nullptr && out->vt == VT_I4) {
      out->lVal = hooks_->state(out->lVal);
    }
    return result;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    // From here on the standard object answers alone, for the control and its children alike, so
    // navigation, location and actions stay those of Windows.
    return standard_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
    return standard_->get_accChildCount(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return standard_->get_accHelp(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return standard_->get_accKeyboardShortcut(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return standard_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return standard_->get_accDefaultAction(child, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    return standard_->accNavigate(direction, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    return standard_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Starts at 1 for the creator, which must release it once the object has been handed over.
  // Atomic, so that counting stays correct from several threads.
  std::atomic<ULONG> references_{1};
  HWND window_;
  // An owned reference, released in the destructor.
  IAccessible* standard_;
  std::shared_ptr<const AccessibleHooks> hooks_;
};
#pragma GCC diagnostic pop

using SharedHooks = std::shared_ptr<const AccessibleHooks>;

// The subclass procedure of a control. `data` is the shared pointer to the hooks that
// giveAccessibleObject put on the heap for this window.
LRESULT CALLBACK answerAccessibility(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data) {
  auto* hooks = reinterpret_cast<SharedHooks*>(data);
  if (message == WM_GETOBJECT) {
    // Without an answer of ours the message goes on down the chain below, as do requests for other
    // object ids.
    if (const LRESULT answer = answerGetObject(window, wParam, lParam, *hooks)) return answer;
  } else if (message == WM_NCDESTROY) {
    // WM_NCDESTROY is the last message a window gets. The subclass is removed before its data is
    // deleted, so the procedure cannot be called again with a dangling pointer; the message itself
    // still goes on to the next procedure.
    RemoveWindowSubclass(window, answerAccessibility, id);
    delete hooks;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Identifies the subclass together with the procedure's address, so it need only differ among uses
// of the same procedure.
constexpr UINT_PTR kAccessibilitySubclass = 0xACC;

}  // namespace

std::optional<std::wstring> FixedAccessibleTexts::name() const {
  // An empty text counts as unset, so the standard object's name is reported and not a blank one.
  if (name_.empty()) return std::nullopt;
  return name_;
}

std::optional<std::wstring> FixedAccessibleTexts::description() const {
  if (description_.empty()) return std::nullopt;
  return description_;
}

LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const AccessibleHooks>& hooks) {
  // The object id is a negative 32-bit number, but lParam is wider in a 64-bit process and may
  // arrive without sign extension. OBJID_CLIENT is -4: an lParam of 0x00000000FFFFFFFC matches
  // only after the cut to 32 bits.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible,
                                       reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return 0;
  }
  // The new object owns `standard` from here, so that pointer is not released in this function.
  auto* ours = new ControlAccessible(window, standard, hooks);
  // LresultFromObject holds its own reference until the client has taken the object.
  const LRESULT result = LresultFromObject(kIidAccessible, wParam, static_cast<IAccessible*>(ours));
  // Gives up the creator's reference. If LresultFromObject failed, this was the last one, and the
  // object goes together with the standard one.
  ours->Release();
  // A negative result is an error code. It becomes 0, so the caller falls back to the default
  // handling and the client does not receive the error as an object.
  return result < 0 ? 0 : result;
}

void giveAccessibleObject(HWND control, std::shared_ptr<const AccessibleHooks> hooks) {
  // The subclass data is one pointer-sized number, so the shared pointer itself lives on the heap
  // and its address is passed.
  auto* held = new SharedHooks(std::move(hooks));
  // Must run on the thread that owns the control, as window subclassing does not work across
  // threads.
  if (!SetWindowSubclass(control, answerAccessibility, kAccessibilitySubclass,
                         reinterpret_cast<DWORD_PTR>(held))) {
    // The window never took the pointer, so no WM_NCDESTROY would free it. The control then keeps
    // its standard object.
    delete held;
  }
}

}  // namespace velorin::win32
