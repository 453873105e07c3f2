#include "window/qt/key_map.h"

#include <QKeySequence>

namespace velorin::qt {

namespace {

using box::Key;

constexpr box::Modifiers kNone{};
constexpr box::Modifiers kShift{.shift = true};
constexpr box::Modifiers kControl{.control = true};
constexpr box::Modifiers kControlShift{.shift = true, .control = true};

struct StandardKey {
  QKeySequence::StandardKey sequence;
  PortableKey portable;
};

// Each of the theme's bindings stands for the key the tables bind to the same action.
constexpr StandardKey kStandardKeys[] = {
    {QKeySequence::MoveToNextChar, {Key::Right, kNone}},
    {QKeySequence::SelectNextChar, {Key::Right, kShift}},
    {QKeySequence::MoveToPreviousChar, {Key::Left, kNone}},
    {QKeySequence::SelectPreviousChar, {Key::Left, kShift}},
    {QKeySequence::MoveToNextWord, {Key::Right, kControl}},
    {QKeySequence::SelectNextWord, {Key::Right, kControlShift}},
    {QKeySequence::MoveToPreviousWord, {Key::Left, kControl}},
    {QKeySequence::SelectPreviousWord, {Key::Left, kControlShift}},
    {QKeySequence::MoveToNextLine, {Key::Down, kNone}},
    {QKeySequence::SelectNextLine, {Key::Down, kShift}},
    {QKeySequence::MoveToPreviousLine, {Key::Up, kNone}},
    {QKeySequence::SelectPreviousLine, {Key::Up, kShift}},
    {QKeySequence::MoveToNextPage, {Key::PageDown, kNone}},
    {QKeySequence::SelectNextPage, {Key::PageDown, kShift}},
    {QKeySequence::MoveToPreviousPage, {Key::PageUp, kNone}},
    {QKeySequence::SelectPreviousPage, {Key::PageUp, kShift}},
    {QKeySequence::MoveToStartOfLine, {Key::Home, kNone}},
    {QKeySequence::SelectStartOfLine, {Key::Home, kShift}},
    {QKeySequence::MoveToEndOfLine, {Key::End, kNone}},
    {QKeySequence::SelectEndOfLine, {Key::End, kShift}},
    {QKeySequence::MoveToStartOfDocument, {Key::Home, kControl}},
    {QKeySequence::SelectStartOfDocument, {Key::Home, kControlShift}},
    {QKeySequence::MoveToEndOfDocument, {Key::End, kControl}},
    {QKeySequence::SelectEndOfDocument, {Key::End, kControlShift}},
    {QKeySequence::SelectAll, {Key::A, kControl}},
    {QKeySequence::Copy, {Key::C, kControl}},
    {QKeySequence::Cut, {Key::X, kControl}},
    {QKeySequence::Paste, {Key::V, kControl}},
    {QKeySequence::Undo, {Key::Z, kControl}},
    {QKeySequence::Redo, {Key::Y, kControl}},
    {QKeySequence::DeleteEndOfLine, {Key::K, kControl}},
    {QKeySequence::DeleteStartOfWord, {Key::Backspace, kControl}},
    {QKeySequence::DeleteEndOfWord, {Key::Delete, kControl}},
};

std::optional<Key> keyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Insert:
      return Key::Insert;
    case Qt::Key_A:
      return Key::A;
    case Qt::Key_C:
      return Key::C;
    case Qt::Key_D:
      return Key::D;
    case Qt::Key_K:
      return Key::K;
    case Qt::Key_U:
      return Key::U;
    case Qt::Key_V:
      return Key::V;
    case Qt::Key_X:
      return Key::X;
    case Qt::Key_Y:
      return Key::Y;
    case Qt::Key_Z:
      return Key::Z;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<PortableKey> portableKey(const QKeyEvent& event) {
  // X11's theme counts Ctrl+Shift+Insert among its pastes; its line edit takes it for the
  // primary selection first.
  if (event.key() == Qt::Key_Insert &&
      (event.modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier))
    return PortableKey{Key::Insert, kControlShift};
  for (const StandardKey& standard : kStandardKeys)
    if (event.matches(standard.sequence)) return standard.portable;
  const std::optional<Key> key = keyOf(event.key());
  if (!key) return std::nullopt;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Meta makes the desktop's own shortcuts; the keypad's flag says only where the key is.
  if (modifiers & Qt::MetaModifier) return std::nullopt;
  return PortableKey{*key,
                     {.shift = (modifiers & Qt::ShiftModifier) != 0,
                      .control = (modifiers & Qt::ControlModifier) != 0,
                      .alt = (modifiers & Qt::AltModifier) != 0}};
}

}  // namespace velorin::qt
