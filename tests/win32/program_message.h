#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "contract.h"
#include "window/win32/edit_messages.h"
#include "window/win32/wide.h"

// A row's program message packed as its sender packs it, whether it sends from the window's
// own process or from another: the Windows message, its parameters, and the buffers they
// point at, which stay where they are for as long as the message lives.
namespace velorin::win32 {

class ProgramMessage {
 public:
  ProgramMessage(const contract::Send& step, HWND box) {
    using box::Message;
    message_ = step.ime ? WM_IME_CHAR : windowsMessage(step.message);
    wParam_ = static_cast<WPARAM>(step.first);
    lParam_ = static_cast<LPARAM>(step.second);
    text_ = toWide(step.text);
    switch (step.message) {
      case Message::SetText:
        wParam_ = 0;
        lParam_ = reinterpret_cast<LPARAM>(text_.c_str());
        break;
      case Message::ReplaceSelection:
        lParam_ = reinterpret_cast<LPARAM>(text_.c_str());
        break;
      case Message::GetText:
        // Room for the text and its terminating null, and a mark after it that must stay.
        room_ = step.count + 1;
        buffer_.assign(room_ + 1, L'#');
        wParam_ = room_;
        lParam_ = reinterpret_cast<LPARAM>(buffer_.data());
        break;
      case Message::GetLine:
        // Room for the size word however small the room, and a mark after it.
        room_ = std::max<std::size_t>(step.count, 1);
        buffer_.assign(room_ + 1, L'#');
        buffer_[0] = static_cast<wchar_t>(step.count);
        lParam_ = reinterpret_cast<LPARAM>(buffer_.data());
        break;
      case Message::GetSelection:
        wParam_ = reinterpret_cast<WPARAM>(&ends_[0]);
        lParam_ = reinterpret_cast<LPARAM>(&ends_[1]);
        break;
      case Message::Scroll:
        wParam_ = scrollCode(static_cast<box::ScrollRequest>(step.first));
        break;
      case Message::VerticalScroll:
        wParam_ = MAKEWPARAM(scrollCode(static_cast<box::ScrollRequest>(step.first)),
                             static_cast<WORD>(step.second));
        lParam_ = 0;
        break;
      case Message::Wheel: {
        wParam_ = MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(step.first)));
        POINT centre{5, 5};
        ClientToScreen(box, &centre);
        lParam_ = MAKELPARAM(centre.x, centre.y);
        break;
      }
      default:
        break;
    }
  }
  ProgramMessage(const ProgramMessage&) = delete;
  ProgramMessage& operator=(const ProgramMessage&) = delete;

  UINT message() const { return message_; }
  LRESULT sendTo(HWND box) const { return SendMessageW(box, message_, wParam_, lParam_); }

  // What the box copied into the buffer by the answer, and whether the mark after the room the
  // buffer gave is still there.
  std::wstring copied(LRESULT answer) const {
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max<LRESULT>(answer, 0)), buffer_.size());
    return std::wstring(buffer_.data(), count);
  }
  bool markKept() const { return buffer_.empty() || buffer_[room_] == L'#'; }
  // What EM_GETSEL wrote where its parameters point.
  std::pair<std::size_t, std::size_t> ends() const { return {ends_[0], ends_[1]}; }

 private:
  UINT message_ = 0;
  WPARAM wParam_ = 0;
  LPARAM lParam_ = 0;
  std::wstring text_;
  std::vector<wchar_t> buffer_;
  std::size_t room_ = 0;
  DWORD ends_[2] = {0xFFFFFFFF, 0xFFFFFFFF};
};

}  // namespace velorin::win32
