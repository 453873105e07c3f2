#include "window/win32/key_map.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velorin::win32 {

namespace {

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

using box::Key;

// Windows' virtual keys of the keys the boxes' tables bind, once for both boxes.
constexpr std::pair<WPARAM, Key> kKeys[] = {
    {VK_LEFT, Key::Left},
    {VK_RIGHT, Key::Right},
    {VK_UP, Key::Up},
    {VK_DOWN, Key::Down},
    {VK_HOME, Key::Home},
    {VK_END, Key::End},
    {VK_PRIOR, Key::PageUp},
    {VK_NEXT, Key::PageDown},
    {VK_BACK, Key::Backspace},
    {VK_DELETE, Key::Delete},
    {VK_INSERT, Key::Insert},
    {'A', Key::A},
    {'C', Key::C},
    {'K', Key::K},
    {'V', Key::V},
    {'X', Key::X},
    {'Y', Key::Y},
    {'Z', Key::Z},
};

}  // namespace

std::optional<box::Key> portableKey(WPARAM virtualKey) {
  const auto found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [virtualKey](const auto& k) { return k.first == virtualKey; });
  if (found == std::end(kKeys)) return std::nullopt;
  return found->second;
}

box::Modifiers heldModifiers() {
  // Ctrl with Alt is AltGr, which types: no shortcut of the boxes.
  return {.shift = held(VK_SHIFT), .control = held(VK_CONTROL), .alt = held(VK_MENU)};
}

}  // namespace velorin::win32
