/*
 * Steps through text by character and by word, and finds the bounds of a double-clicked word.
 * Characters come from the given Clusters; words are runs of clusters whose first units are of one
 * kind: spaces with line breaks, or anything else that is not an ideograph. An ideograph is a word
 * by itself and joins no run. wordAt() stands apart: it goes unit by unit and splits only at
 * spaces and line breaks.
 */
#include "window/box/text_steps.h"

#include <algorithm>

namespace velorin::box {

namespace {

enum class Kind { Space, Ideograph, Other };

bool isLineBreak(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

Kind kindOf(char16_t unit) {
  // Tested first, since U+3000 is a space that breaksBefore() would also accept, being between
  // 0x2E80 and 0x9FFF.
  if (unit == u' ' || unit == u'\t' || unit == u'\u3000' || isLineBreak(unit)) return Kind::Space;
  if (breaksBefore(unit)) return Kind::Ideograph;
  return Kind::Other;
}

}  // namespace

const Clusters& portableClusters() {
  static const Clusters portable;
  return portable;
}

std::size_t nextCharacter(std::u16string_view text, std::size_t offset, const Clusters& clusters) {
  return clusters.next(text, offset);
}

std::size_t previousCharacter(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters) {
  return clusters.previous(text, offset);
}

// A word's kind is its cluster's first unit: a mark on a space is part of the space.
std::size_t nextWordStart(std::u16string_view text, std::size_t offset, const Clusters& clusters) {
  // In `ab  cd`, offset 0 goes to 4; from one of the spaces only the remaining spaces are passed,
  // to 4 as well.
  std::size_t i = std::min(offset, text.size());
  if (i < text.size()) {
    const Kind kind = kindOf(text[i]);
    if (kind == Kind::Ideograph) {
      i = clusters.next(text, i);
    } else if (kind == Kind::Other) {
      while (i < text.size() && kindOf(text[i]) == Kind::Other) i = clusters.next(text, i);
    }
  }
  while (i < text.size() && kindOf(text[i]) == Kind::Space) i = clusters.next(text, i);
  return i;
}

std::size_t previousWordStart(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters) {
  std::size_t i = std::min(offset, text.size());
  const auto kindBefore = [&](std::size_t at) { return kindOf(text[clusters.previous(text, at)]); };
  while (i > 0 && kindBefore(i) == Kind::Space) i = clusters.previous(text, i);
  if (i == 0) return 0;
  if (kindBefore(i) == Kind::Ideograph) return clusters.previous(text, i);
  while (i > 0 && kindBefore(i) == Kind::Other) i = clusters.previous(text, i);
  return i;
}

std::pair<std::size_t, std::size_t> wordAt(std::u16string_view text, std::size_t offset) {
  const auto inWord = [&](std::size_t i) { return text[i] != u' ' && !isLineBreak(text[i]); };
  std::size_t begin = std::min(offset, text.size());
  // At a space right after a word the backward search still finds that word: in `ab cd`, offset 2
  // gives 0 to 2. Tabs count as part of a word here.
  std::size_t end = begin;
  while (end < text.size() && inWord(end)) ++end;
  while (begin > 0 && inWord(begin - 1)) --begin;
  return {begin, end};
}

std::pair<std::size_t, std::size_t> wordAround(std::u16string_view text, std::size_t offset,
                                               const Clusters& clusters) {
  // Going on and then back moves an offset inside a cluster to the cluster's start.
  std::size_t begin = clusters.previous(text, clusters.next(text, std::min(offset, text.size())));
  if (begin == text.size()) begin = clusters.previous(text, begin);
  if (begin == text.size()) return {begin, begin};
  const Kind kind = kindOf(text[begin]);
  std::size_t end = clusters.next(text, begin);
  if (kind == Kind::Ideograph) return {begin, end};
  while (end < text.size() && kindOf(text[end]) == kind) end = clusters.next(text, end);
  while (begin > 0 && kindOf(text[clusters.previous(text, begin)]) == kind)
    begin = clusters.previous(text, begin);
  return {begin, end};
}

}  // namespace velorin::box
