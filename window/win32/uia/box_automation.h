#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "window/box/text_units.h"
#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/box_link.h"

namespace velorin::win32::uia {

// What a box of ours owns for UI Automation: its provider, handed out from WM_GETOBJECT, and
// the events it raises while a client listens. A box calls it from its focus, selection and
// text notifications; everything else the provider reads from the box's model.
class BoxAutomation {
 public:
  BoxAutomation(HWND window, const wchar_t* automationId, std::unique_ptr<box::TextUnits> units,
                std::function<TextArea()> area, std::function<bool()> readOnly);
  ~BoxAutomation();
  BoxAutomation(const BoxAutomation&) = delete;
  BoxAutomation& operator=(const BoxAutomation&) = delete;

  void setTexts(std::wstring name, std::wstring helpText);

  // WM_GETOBJECT: the provider when UI Automation asks for it, else 0 for the caller to pass
  // the request on.
  LRESULT answerGetObject(WPARAM wParam, LPARAM lParam);

  void focused();
  void selectionChanged();
  void textChanged(std::size_t offset, std::size_t removed, std::size_t inserted);
  // A program made the box read-only, or editable again.
  void readOnlyChanged(bool readOnly);
  // Said once the current message is done, so that the query's own events come first.
  void announce(std::u16string_view text);

  // The provider itself (no reference of the caller's), for the tests that read it in
  // process.
  IRawElementProviderSimple* provider() const { return element_; }

 private:
  static void CALLBACK announceNow(HWND window, UINT, UINT_PTR, DWORD);

  std::shared_ptr<BoxLink> link_;
  IRawElementProviderSimple* element_;
  bool handedOut_ = false;
  std::wstring pendingAnnouncement_;
  bool comStarted_ = false;
};

}  // namespace velorin::win32::uia
