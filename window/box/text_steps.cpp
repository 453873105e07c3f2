/*
 * Steps an offset through UTF-16 text by character and by word, and finds the word around a
 * position. kindAt sorts a cluster by its first character, and the word steps walk from cluster to
 * cluster while that kind lasts, stopping after one for an ideograph. Character boundaries come
 * from Clusters, except in wordAt, which scans single units.
 */
#include "window/box/text_steps.h"

#include <algorithm>

#include "unicode/utf16.h"

namespace velorin::box {

namespace {

enum class Kind { Space, Ideograph, Punctuation, Other };

bool isLineBreak(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

// The underscore is left out, so `a_b` stays one word under WordRule::Punctuation.
bool isAsciiPunctuation(char16_t unit) {
  return unit < 0x80 && unit != u'_' &&
         ((unit >= u'!' && unit <= u'/') || (unit >= u':' && unit <= u'@') ||
          (unit >= u'[' && unit <= u'`') || unit >= u'{');
}

// A word's kind is its cluster's first character: a mark on a space is part of the space.
Kind kindAt(std::u16string_view text, std::size_t i, WordRule rule) {
  const char16_t unit = text[i];
  // Spaces are tested first because U+3000 also lies in the range of breaksBefore and would
  // otherwise count as an ideograph.
  if (unit == u' ' || unit == u'\t' || unit == u'\u3000' || isLineBreak(unit)) return Kind::Space;
  if (breaksBefore(unit)) return Kind::Ideograph;
  if (utf16::isHighSurrogate(unit) && i + 1 < text.size() && utf16::isLowSurrogate(text[i + 1])) {
    // The supplementary ideographs: Extension B and beyond, GB 18030's four-byte hanzi.
    const char32_t code = utf16::combine(unit, text[i + 1]);
    if (code >= 0x20000 && code <= 0x3FFFF) return Kind::Ideograph;
  }
  // Under WordRule::Spaces punctuation falls through to Other, so `a/b` is one word there and
  // three under Punctuation.
  if (rule == WordRule::Punctuation && isAsciiPunctuation(unit)) return Kind::Punctuation;
  return Kind::Other;
}

}  // namespace

const Clusters& portableClusters() {
  static const Clusters portable;
  return portable;
}

std::size_t nextCharacter(std::u16string_view text, std::size_t offset, const Clusters& clusters) {
  return clusters.next(text, clusters.startOf(text, offset));
}

std::size_t previousCharacter(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters) {
  return clusters.previous(text, offset);
}

// Passes the rest of the word at the offset, then the spaces behind it: in `ab  cd`, 0 goes to 2
// and on to 4.
std::size_t nextWordStart(std::u16string_view text, std::size_t offset, const Clusters& clusters,
                          WordRule rule) {
  std::size_t i = clusters.startOf(text, std::min(offset, text.size()));
  if (i < text.size()) {
    const Kind kind = kindAt(text, i, rule);
    if (kind == Kind::Ideograph) {
      i = clusters.next(text, i);
    } else if (kind != Kind::Space) {
      while (i < text.size() && kindAt(text, i, rule) == kind) i = clusters.next(text, i);
    }
  }
  while (i < text.size() && kindAt(text, i, rule) == Kind::Space) i = clusters.next(text, i);
  return i;
}

// One step back per character: the start of the character before is where the next look
// begins, so that no character is stepped over twice.
std::size_t previousWordStart(std::u16string_view text, std::size_t offset,
                              const Clusters& clusters, WordRule rule) {
  // `i` is the start reached so far, `before` the character looked at next. In `ab  cd` from 4,
  // the spaces take `i` to 2 and the word takes it to 0.
  std::size_t i = std::min(offset, text.size());
  if (i == 0) return 0;
  std::size_t before = clusters.previous(text, i);
  Kind kind = kindAt(text, before, rule);
  while (kind == Kind::Space) {
    i = before;
    if (i == 0) return 0;
    before = clusters.previous(text, i);
    kind = kindAt(text, before, rule);
  }
  if (kind == Kind::Ideograph) return before;
  const Kind word = kind;
  while (kind == word) {
    i = before;
    if (i == 0) return 0;
    before = clusters.previous(text, i);
    kind = kindAt(text, before, rule);
  }
  return i;
}

// Only U+0020 and line breaks end the run, so a tab belongs to the word here, unlike in kindAt. An
// offset just behind a word still finds it: in `ab cd`, 2 gives {0, 2}.
std::pair<std::size_t, std::size_t> wordAt(std::u16string_view text, std::size_t offset) {
  const auto inWord = [&](std::size_t i) { return text[i] != u' ' && !isLineBreak(text[i]); };
  std::size_t begin = std::min(offset, text.size());
  std::size_t end = begin;
  while (end < text.size() && inWord(end)) ++end;
  while (begin > 0 && inWord(begin - 1)) --begin;
  return {begin, end};
}

std::pair<std::size_t, std::size_t> wordAround(std::u16string_view text, std::size_t offset,
                                               const Clusters& clusters, WordRule rule) {
  std::size_t begin = clusters.startOf(text, std::min(offset, text.size()));
  if (begin == text.size()) begin = clusters.previous(text, begin);
  // Still at the end after the step back means an empty text, where kindAt would have no unit to
  // read.
  if (begin == text.size()) return {begin, begin};
  const Kind kind = kindAt(text, begin, rule);
  std::size_t end = clusters.next(text, begin);
  if (kind == Kind::Ideograph) return {begin, end};
  while (end < text.size() && kindAt(text, end, rule) == kind) end = clusters.next(text, end);
  while (begin > 0) {
    const std::size_t before = clusters.previous(text, begin);
    if (kindAt(text, before, rule) != kind) break;
    begin = before;
  }
  return {begin, end};
}

}  // namespace velorin::box
