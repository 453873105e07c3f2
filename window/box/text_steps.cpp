#include "window/box/text_steps.h"

#include <algorithm>

namespace velorin::box {

namespace {

enum class Kind { Space, Ideograph, Other };

bool isLineBreak(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

Kind kindOf(char16_t unit) {
  if (unit == u' ' || unit == u'\t' || unit == u'\u3000' || isLineBreak(unit)) return Kind::Space;
  if (breaksBefore(unit)) return Kind::Ideograph;
  return Kind::Other;
}

}  // namespace

std::size_t nextCharacter(std::u16string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  const char16_t unit = text[offset];
  const bool pair =
      offset + 1 < text.size() && ((unit == u'\r' && text[offset + 1] == u'\n') ||
                                   (isHighSurrogate(unit) && isLowSurrogate(text[offset + 1])));
  return offset + (pair ? 2 : 1);
}

std::size_t previousCharacter(std::u16string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  if (offset == 0) return 0;
  if (offset >= 2) {
    const char16_t first = text[offset - 2];
    const char16_t second = text[offset - 1];
    if ((first == u'\r' && second == u'\n') || (isHighSurrogate(first) && isLowSurrogate(second)))
      return offset - 2;
  }
  return offset - 1;
}

std::size_t nextWordStart(std::u16string_view text, std::size_t offset) {
  std::size_t i = std::min(offset, text.size());
  if (i < text.size()) {
    const Kind kind = kindOf(text[i]);
    if (kind == Kind::Ideograph) {
      i = nextCharacter(text, i);
    } else if (kind == Kind::Other) {
      while (i < text.size() && kindOf(text[i]) == Kind::Other) i = nextCharacter(text, i);
    }
  }
  while (i < text.size() && kindOf(text[i]) == Kind::Space) ++i;
  return i;
}

std::size_t previousWordStart(std::u16string_view text, std::size_t offset) {
  std::size_t i = std::min(offset, text.size());
  while (i > 0 && kindOf(text[i - 1]) == Kind::Space) --i;
  if (i == 0) return 0;
  if (kindOf(text[i - 1]) == Kind::Ideograph) return i - 1;
  while (i > 0 && kindOf(text[i - 1]) == Kind::Other) i = previousCharacter(text, i);
  return i;
}

std::pair<std::size_t, std::size_t> wordAt(std::u16string_view text, std::size_t offset) {
  const auto inWord = [&](std::size_t i) { return text[i] != u' ' && !isLineBreak(text[i]); };
  std::size_t begin = std::min(offset, text.size());
  std::size_t end = begin;
  while (end < text.size() && inWord(end)) ++end;
  while (begin > 0 && inWord(begin - 1)) --begin;
  return {begin, end};
}

std::pair<std::size_t, std::size_t> wordAround(std::u16string_view text, std::size_t offset) {
  std::size_t begin = std::min(offset, text.size());
  if (begin == text.size()) begin = previousCharacter(text, begin);
  if (begin == text.size()) return {begin, begin};
  const Kind kind = kindOf(text[begin]);
  std::size_t end = nextCharacter(text, begin);
  if (kind == Kind::Ideograph) return {begin, end};
  while (end < text.size() && kindOf(text[end]) == kind) end = nextCharacter(text, end);
  while (begin > 0 && kindOf(text[begin - 1]) == kind) begin = previousCharacter(text, begin);
  return {begin, end};
}

}  // namespace velorin::box
