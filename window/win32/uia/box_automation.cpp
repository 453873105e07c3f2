#include "window/win32/uia/box_automation.h"

#include <utility>

#include "window/win32/uia/com_object.h"
#include "window/win32/uia/core.h"
#include "window/win32/uia/element_provider.h"

namespace velorin::win32::uia {

namespace {

constexpr UINT_PTR kAnnounceTimer = 0xA11;
constexpr wchar_t kAutomationProperty[] = L"Velorin.BoxAutomation";

// Above this the results' value goes with its change event as empty, for the client to read
// when it wants: the log may hold megabytes, and a query must not cost a copy of it.
constexpr std::size_t kValueSentWithChange = std::size_t{1} << 16;

}  // namespace

BoxAutomation::BoxAutomation(HWND window, const wchar_t* automationId,
                             std::unique_ptr<box::TextUnits> units, std::function<TextArea()> area,
                             std::function<bool()> readOnly)
    : link_(std::make_shared<BoxLink>(window, automationId, std::move(units), std::move(area),
                                      std::move(readOnly))),
      element_(makeElementProvider(link_)) {
  link_->setElement(element_);
  // The box's thread answers UI Automation in COM's way; an apartment it may already have.
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  SetPropW(window, kAutomationProperty, this);
}

BoxAutomation::~BoxAutomation() {
  HWND window = link_->window();
  KillTimer(window, kAnnounceTimer);
  RemovePropW(window, kAutomationProperty);
  // UI Automation lets go of what it holds of the window; a client that still holds the
  // provider is told the element is gone.
  if (handedOut_) returnRawElementProvider(window, 0, 0, nullptr);
  link_->detach();
  element_->Release();
  if (comStarted_) CoUninitialize();
}

void BoxAutomation::setTexts(std::wstring name, std::wstring helpText) {
  link_->setTexts(std::move(name), std::move(helpText));
}

LRESULT BoxAutomation::answerGetObject(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != kRootObjectId) return 0;
  handedOut_ = true;
  return returnRawElementProvider(link_->window(), wParam, lParam, element_);
}

// What raising an event returns is not acted on: a client that could not be told asks again
// when it reads the box.
void BoxAutomation::focused() {
  if (clientsAreListening()) raiseAutomationEvent(element_, kAutomationFocusChangedEventId);
}

void BoxAutomation::selectionChanged() {
  if (clientsAreListening()) raiseAutomationEvent(element_, kTextSelectionChangedEventId);
}

void BoxAutomation::textChanged(std::size_t offset, std::size_t removed, std::size_t inserted) {
  link_->textChanged(offset, removed, inserted);
  if (!clientsAreListening()) return;
  raiseAutomationEvent(element_, kTextChangedEventId);
  const box::TextUnits& units = link_->units();
  VARIANT before{};
  VARIANT now{};
  if (units.size() <= kValueSentWithChange) {
    now.vt = VT_BSTR;
    now.bstrVal = makeString(units.text({0, units.size()}));
  }
  raisePropertyChangedEvent(element_, UIA_ValueValuePropertyId, before, now);
  VariantClear(&now);
}

void BoxAutomation::readOnlyChanged(bool readOnly) {
  if (!clientsAreListening()) return;
  VARIANT before{};
  before.vt = VT_BOOL;
  before.boolVal = readOnly ? VARIANT_FALSE : VARIANT_TRUE;
  VARIANT now{};
  now.vt = VT_BOOL;
  now.boolVal = readOnly ? VARIANT_TRUE : VARIANT_FALSE;
  raisePropertyChangedEvent(element_, UIA_ValueIsReadOnlyPropertyId, before, now);
}

void BoxAutomation::announce(std::u16string_view text) {
  if (!clientsAreListening()) return;
  pendingAnnouncement_.assign(text.begin(), text.end());
  // A timer of the window's thread: it comes after every message already waiting, and with
  // a procedure of its own it needs nothing of the box's window procedure.
  SetTimer(link_->window(), kAnnounceTimer, USER_TIMER_MINIMUM, &BoxAutomation::announceNow);
}

void CALLBACK BoxAutomation::announceNow(HWND window, UINT, UINT_PTR, DWORD) {
  KillTimer(window, kAnnounceTimer);
  auto* self = static_cast<BoxAutomation*>(GetPropW(window, kAutomationProperty));
  if (self == nullptr || self->pendingAnnouncement_.empty()) return;
  const std::wstring text = std::exchange(self->pendingAnnouncement_, {});
  if (!canRaiseNotification()) return;  // this Windows cannot announce; nothing is lost
  BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  BSTR activity = SysAllocString(L"Velorin.Query");
  raiseNotification(self->element_, NotificationKind_ActionCompleted,
                    NotificationProcessing_ImportantMostRecent, said, activity);
  SysFreeString(said);
  SysFreeString(activity);
}

}  // namespace velorin::win32::uia
