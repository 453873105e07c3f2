#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window/box/text_units.h"
#include "window/win32/uia/automation_api.h"

namespace velorin::win32::uia {

// Where a box's text area lies in its client area, and how tall its rows are.
struct TextArea {
  POINT origin;
  int rowHeight;
};

// What every object a box's provider hands out (the element, its patterns, each text range)
// reads and changes the box through. Shared by all of them, so that once the box has gone
// each one answers UIA_E_ELEMENTNOTAVAILABLE instead of reaching into a window that is no
// more. Changes go through the box's own edit messages, as the program's own changes do.
class BoxLink {
 public:
  // `readOnly`: whether the box may be typed into now; a program may change it.
  BoxLink(HWND window, const wchar_t* automationId, std::unique_ptr<box::TextUnits> units,
          std::function<TextArea()> area, std::function<bool()> readOnly)
      : window_(window),
        automationId_(automationId),
        units_(std::move(units)),
        area_(std::move(area)),
        readOnly_(std::move(readOnly)) {}

  bool alive() const { return window_ != nullptr; }
  void detach();

  HWND window() const { return window_; }
  const box::TextUnits& units() const { return *units_; }
  const wchar_t* automationId() const { return automationId_; }
  bool readOnly() const { return !readOnly_ || readOnly_(); }  // a box gone takes nothing
  const std::wstring& name() const { return name_; }
  const std::wstring& helpText() const { return helpText_; }
  void setTexts(std::wstring name, std::wstring helpText);
  // The element the ranges name as theirs; not a reference of its own.
  IRawElementProviderSimple* element() const { return element_; }
  void setElement(IRawElementProviderSimple* element) { element_ = element; }

  // A piece of a range on the screen, and the offset under a point of the screen.
  UiaRect onScreen(const box::RowPiece& piece) const;
  std::size_t offsetAt(Point point) const;
  // The box's font as a face name and a size in points.
  std::wstring fontName() const;
  double fontPoints() const;

  // Every range given out follows the edits of the text.
  void track(box::TextSpan* span) { tracked_.push_back(span); }
  void untrack(box::TextSpan* span);
  void textChanged(std::size_t offset, std::size_t removed, std::size_t inserted);

  void select(box::TextSpan span) const;
  // The whole text replaced as typing would, one step to undo.
  void replaceText(std::u16string_view text) const;
  void scrollIntoView(box::TextSpan span, bool alignToTop) const;

 private:
  HWND window_;
  const wchar_t* automationId_;
  std::unique_ptr<box::TextUnits> units_;
  std::function<TextArea()> area_;
  std::function<bool()> readOnly_;
  std::wstring name_;
  std::wstring helpText_;
  IRawElementProviderSimple* element_ = nullptr;
  std::vector<box::TextSpan*> tracked_;
};

}  // namespace velorin::win32::uia
