#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/form1.h"
#include "window_ops/window_ops.h"

namespace velorin::testing {

// A window in memory that behaves as the front ends promise: a box that receives the focus
// from elsewhere runs its focus handler, one that has it already does not; a selection past
// the end stops at the end; a message box records what it showed and returns at once.
class MemoryWindow : public WindowOps {
 public:
  enum class Focus { Text1, Text2, Button };

  struct Box {
    std::u16string text;
    std::size_t selStart = 0;
    std::size_t selLength = 0;
    std::u16string selected() const { return text.substr(selStart, selLength); }
  };

  struct Message {
    std::u16string prompt;
    int flags = 0;
    std::u16string shownTitle;
  };

  explicit MemoryWindow(Form1* handlers = nullptr) : handlers_(handlers) {}
  void bind(Form1& handlers) { handlers_ = &handlers; }

  std::u16string text(TextBox box) const override { return this->box(box).text; }
  void setText(TextBox box, std::u16string_view text) override;
  void prependText(TextBox box, std::u16string_view text) override;
  void setSelection(TextBox box, std::size_t start, std::size_t length) override;
  void setFocus(TextBox box) override;
  void setCaption(std::u16string_view caption) override { caption_ = caption; }
  void msgBox(std::u16string_view prompt, int flags,
              std::optional<std::u16string_view> title) override;
  std::u16string appTitle() const override { return appTitle_; }
  Version appVersion() const override { return version_; }

  // What the user does that is not one of the window's own operations.
  void focusButton() { focus_ = Focus::Button; }
  void typeInto(TextBox box, std::u16string_view text);

  const Box& box(TextBox box) const { return box == TextBox::Text1 ? text1_ : text2_; }
  Focus focus() const { return focus_; }
  const std::u16string& caption() const { return caption_; }
  const std::vector<Message>& messages() const { return messages_; }
  void setAppTitle(std::u16string title) { appTitle_ = std::move(title); }
  void setAppVersion(Version version) { version_ = version; }

 private:
  Box& mutableBox(TextBox box) { return box == TextBox::Text1 ? text1_ : text2_; }

  Form1* handlers_;
  Box text1_;
  Box text2_;
  Focus focus_ = Focus::Button;
  std::u16string caption_ = u"Velorin";
  std::vector<Message> messages_;
  std::u16string appTitle_ = u"Velorin";
  Version version_{1, 0, 1};
};

// Form1 on a memory window, loaded and shown as at start-up, focus in Text1.
struct MemoryForm {
  MemoryForm();
  MemoryForm(const MemoryForm&) = delete;
  MemoryForm& operator=(const MemoryForm&) = delete;

  // Enter in Text1: the default button is pressed without the focus moving.
  void pressEnter(std::u16string_view input);
  // A mouse click on Start: the focus moves to the button first.
  void clickStart(std::u16string_view input);

  MemoryWindow window;
  Form1 form;
};

}  // namespace velorin::testing
