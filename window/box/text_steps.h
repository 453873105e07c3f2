#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "window/box/clusters.h"
#include "window/box/keys.h"

namespace velorin::box {

// A row may begin before an ideograph as well as after a space, so that Chinese text without
// spaces wraps between characters rather than in mid-word of the line's last Latin word.
constexpr bool breaksBefore(char16_t unit) {
  return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF) ||
         (unit >= 0xFF00 && unit <= 0xFFEF);
}

// The rule of the portable stand-in alone, for text that no font measures.
const Clusters& portableClusters();

// The caret never rests inside a grapheme cluster, a surrogate pair or a CR LF: these give
// the offset one character (a cluster) further on or back, by the front end's `clusters`,
// from an offset inside a character as well. Offsets past the end stop at the end.
std::size_t nextCharacter(std::u16string_view text, std::size_t offset,
                          const Clusters& clusters = portableClusters());
std::size_t previousCharacter(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters = portableClusters());

// How the platform's line edit finds words. Both take spaces between words and every
// ideograph (of the basic plane or beyond it) for a word of its own, since Chinese text has no
// spaces to find words by; an X11 line edit also takes each run of ASCII punctuation for a
// word, so that `usr/local/bin` is five of them, where a Windows edit box breaks at spaces
// alone.
enum class WordRule { Spaces, Punctuation };

constexpr WordRule wordRuleOf(Platform platform) {
  return platform == Platform::Linux ? WordRule::Punctuation : WordRule::Spaces;
}

// Word steps as a line edit makes them on Ctrl+Right and Ctrl+Left: to the start of the next
// word, or of this or the previous one. Each costs what it passes over.
std::size_t nextWordStart(std::u16string_view text, std::size_t offset,
                          const Clusters& clusters = portableClusters(),
                          WordRule rule = WordRule::Spaces);
std::size_t previousWordStart(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters = portableClusters(),
                              WordRule rule = WordRule::Spaces);

// The stretch a double-click selects: the run of characters around `offset` that are neither
// spaces nor line breaks. Empty at a space.
std::pair<std::size_t, std::size_t> wordAt(std::u16string_view text, std::size_t offset);

// The word a double-click selects in an input line, by the rule of the word steps: a single
// ideograph, a run of other characters, or a run of spaces. At the end of the text, the
// last word.
std::pair<std::size_t, std::size_t> wordAround(std::u16string_view text, std::size_t offset,
                                               const Clusters& clusters = portableClusters(),
                                               WordRule rule = WordRule::Spaces);

}  // namespace velorin::box
