#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

enum class TextBox { Text1, Text2 };

struct Version {
  std::int16_t major = 0;
  std::int16_t minor = 0;
  std::int16_t revision = 0;
};

// Message box flags: information icon with a single OK button.
inline constexpr int kMbIconInformation = 64;

// Everything the core asks of the window. Each front end implements it over its toolkit;
// the tests implement it in memory. Lengths and positions count UTF-16 units, CR LF as two.
class WindowOps {
 public:
  virtual ~WindowOps() = default;

  virtual std::u16string text(TextBox box) const = 0;
  virtual void setText(TextBox box, std::u16string_view text) = 0;
  // Puts `text` in front of the box's text. Must cost in proportion to `text`, not to what
  // the box already holds: the results box grows for as long as the window is open.
  virtual void prependText(TextBox box, std::u16string_view text) = 0;
  // A selection reaching past the end of the text stops at the end.
  virtual void setSelection(TextBox box, std::size_t start, std::size_t length) = 0;
  // Gives `box` the keyboard focus. Only a box that did not have it runs its focus handler.
  virtual void setFocus(TextBox box) = 0;
  virtual void setCaption(std::u16string_view caption) = 0;
  // Modal: returns once the user has closed the box. Without a title the box shows appTitle().
  virtual void msgBox(std::u16string_view prompt, int flags,
                      std::optional<std::u16string_view> title) = 0;
  virtual std::u16string appTitle() const = 0;
  virtual Version appVersion() const = 0;
};

}  // namespace velorin
