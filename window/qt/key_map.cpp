/*
 * Translates Qt key presses into the key and modifiers that the boxes' tables use, and such chords
 * back into Qt sequences. portableKey() goes through kStandardKeys first and falls back to kKeys,
 * which knows keys without modifiers. sequenceOf() reads kKeys in the other direction, so a row
 * added there serves both.
 */
#include "window/qt/key_map.h"

#include <QKeySequence>

namespace velorin::qt {

namespace {

using box::Key;

constexpr box::Modifiers kNone{};
constexpr box::Modifiers kShift{.shift = true};
constexpr box::Modifiers kControl{.control = true};
constexpr box::Modifiers kControlShift{.shift = true, .control = true};

// When a press matches `sequence`, `portable` is the answer, whatever key was really pressed.
// Where the theme puts the end of the line on Ctrl+E, that press gives End without modifiers,
// though E has no row in kKeys.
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

struct KeyName {
  int qt;
  Key key;
};

// Each Qt code and each Key appears once, so a search in either direction has at most one answer.
// The letters are those that kStandardKeys pairs with Ctrl; with a row here they also work where
// the theme binds no key to the command.
constexpr KeyName kKeys[] = {
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_End, Key::End},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Delete, Key::Delete},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_A, Key::A},
    {Qt::Key_C, Key::C},
    {Qt::Key_K, Key::K},
    {Qt::Key_V, Key::V},
    {Qt::Key_X, Key::X},
    {Qt::Key_Y, Key::Y},
    {Qt::Key_Z, Key::Z},
};

// Nothing for a key without a row, such as B.
std::optional<Key> keyOf(int qtKey) {
  for (const KeyName& name : kKeys)
    if (name.qt == qtKey) return name.key;
  return std::nullopt;
}

}  // namespace

// The first matching row wins, and its modifiers replace those of the event.
std::optional<PortableKey> portableKey(const QKeyEvent& event) {
  for (const StandardKey& standard : kStandardKeys)
    if (event.matches(standard.sequence)) return standard.portable;
  // Reached only when no standard binding matched. The event's own modifiers count from here on:
  // Ctrl+Alt+Down, if no binding claims it, gives Down with control and alt set.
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

// The chord's key needs a row in kKeys: without one qtKey stays 0, which names no key. The loop
// runs on after a match, which is harmless as long as each Key has a single row.
QKeySequence sequenceOf(box::KeyChord chord) {
  int qtKey = 0;
  for (const KeyName& name : kKeys)
    if (name.key == chord.key) qtKey = name.qt;
  // Starts with no flags and gains one for each modifier set: control with C becomes Ctrl+C.
  Qt::KeyboardModifiers modifiers;
  if (chord.modifiers.shift) modifiers |= Qt::ShiftModifier;
  if (chord.modifiers.control) modifiers |= Qt::ControlModifier;
  if (chord.modifiers.alt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
}

}  // namespace velorin::qt
