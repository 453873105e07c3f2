#include "window/box/clusters.h"
#include "unicode/utf16.h"

#include <algorithm>

namespace velorin::box {

namespace {

// The platform sees this much text after a boundary at first, more only when a cluster fills
// it, and never more than the largest window: beyond it a run of marks is cut into clusters
// of that size, and the caret never walks a whole text for one step.
constexpr std::size_t kFirstWindow = 32;
constexpr std::size_t kLargestWindow = 4096;

char32_t codeAt(std::u16string_view text, std::size_t i, std::size_t& length) {
  const char16_t unit = text[i];
  if (utf16::isHighSurrogate(unit) && i + 1 < text.size() && utf16::isLowSurrogate(text[i + 1])) {
    length = 2;
    return utf16::combine(unit, text[i + 1]);
  }
  length = 1;
  return unit;
}

bool inRange(char32_t code, char32_t first, char32_t last) {
  return code >= first && code <= last;
}

bool isControl(char32_t code) {
  return code < 0x20 || inRange(code, 0x7F, 0x9F);
}

bool isRegionalIndicator(char32_t code) {
  return inRange(code, 0x1F1E6, 0x1F1FF);
}

bool isEmojiModifier(char32_t code) {
  return inRange(code, 0x1F3FB, 0x1F3FF);
}

// What joins the character before it: combining marks, variation selectors, emoji modifiers
// and tags, the zero-width non-joiner, the kana voicing marks.
bool extends(char32_t code) {
  return inRange(code, 0x300, 0x36F) || inRange(code, 0x1AB0, 0x1AFF) ||
         inRange(code, 0x1DC0, 0x1DFF) || inRange(code, 0x20D0, 0x20FF) || code == 0x200C ||
         inRange(code, 0x302A, 0x302F) || inRange(code, 0x3099, 0x309A) ||
         inRange(code, 0xFE00, 0xFE0F) || inRange(code, 0xFE20, 0xFE2F) || isEmojiModifier(code) ||
         inRange(code, 0xE0020, 0xE007F) || inRange(code, 0xE0100, 0xE01EF);
}

// The pictographs that a ZWJ joins into one emoji, in round blocks.
bool isPictographic(char32_t code) {
  return code == 0xA9 || code == 0xAE || code == 0x203C || code == 0x2049 || code == 0x2122 ||
         code == 0x2139 || code == 0x3030 || code == 0x303D || code == 0x3297 || code == 0x3299 ||
         inRange(code, 0x2190, 0x21FF) || inRange(code, 0x2300, 0x23FF) ||
         inRange(code, 0x25A0, 0x27BF) || inRange(code, 0x2900, 0x297F) ||
         inRange(code, 0x2B00, 0x2BFF) ||
         (inRange(code, 0x1F000, 0x1FFFF) && !isRegionalIndicator(code) && !isEmojiModifier(code));
}

// One step of the caret as it was before clusters: a unit, a surrogate pair or CR LF.
std::size_t unitStep(std::u16string_view text, std::size_t offset) {
  if (offset + 1 >= text.size()) return 1;
  const char16_t unit = text[offset];
  const char16_t after = text[offset + 1];
  return (unit == u'\r' && after == u'\n') ||
                 (utf16::isHighSurrogate(unit) && utf16::isLowSurrogate(after))
             ? 2
             : 1;
}

std::size_t unitStepBack(std::u16string_view text, std::size_t offset) {
  if (offset < 2) return offset;
  const char16_t before = text[offset - 2];
  const char16_t last = text[offset - 1];
  return (before == u'\r' && last == u'\n') ||
                 (utf16::isHighSurrogate(before) && utf16::isLowSurrogate(last))
             ? 2
             : 1;
}

// A character beyond the basic plane that no engine joins to its neighbours: the ideographs
// of the supplementary planes, and pictographs other than the halves of a flag and the skin
// tones (a ZWJ between two pictographs is a unit of its own, so it is never beside one).
bool pairStandsAlone(char32_t code) {
  return inRange(code, 0x20000, 0x3FFFF) ||
         (inRange(code, 0x1F000, 0x1FAFF) && !isRegionalIndicator(code) && !isEmojiModifier(code));
}

// Runs of surrogate pairs are where the platform would otherwise be asked at every step, and
// a long run of them (GB 18030's ideographs, emoji) is ordinary text.
bool pairsStandAlone(std::u16string_view text, std::size_t offset) {
  if (offset < 2 || offset + 1 >= text.size()) return false;
  std::size_t length = 0;
  if (!utf16::isHighSurrogate(text[offset - 2])) return false;
  const char32_t before = codeAt(text, offset - 2, length);
  if (length != 2) return false;
  const char32_t after = codeAt(text, offset, length);
  return length == 2 && pairStandsAlone(before) && pairStandsAlone(after);
}

bool knownBoundary(std::u16string_view text, std::size_t offset) {
  if (offset == 0 || offset >= text.size()) return true;
  const char16_t before = text[offset - 1];
  const char16_t after = text[offset];
  // Line breaks join nothing but each other.
  if (before == u'\r') return after != u'\n';
  if (before == u'\n' || after == u'\r' || after == u'\n') return true;
  return (standsAlone(before) && standsAlone(after)) || pairsStandAlone(text, offset);
}

}  // namespace

std::size_t portableClusterLength(std::u16string_view text) {
  if (text.empty()) return 0;
  if (text.size() > 1 && text[0] == u'\r' && text[1] == u'\n') return 2;
  std::size_t end = 0;
  const char32_t base = codeAt(text, 0, end);
  if (isControl(base)) return end;
  const bool pictographic = isPictographic(base);
  bool flagHalf = isRegionalIndicator(base);  // waiting for the other half of a flag
  bool afterJoiner = false;
  while (end < text.size()) {
    std::size_t length = 0;
    const char32_t code = codeAt(text, end, length);
    if (extends(code) || code == 0x200D) {
      afterJoiner = code == 0x200D;
      flagHalf = false;
    } else if (afterJoiner && pictographic && isPictographic(code)) {
      afterJoiner = false;
    } else if (flagHalf && isRegionalIndicator(code)) {
      flagHalf = false;
    } else {
      break;
    }
    end += length;
  }
  return end;
}

std::size_t Clusters::platformLength(std::u16string_view text) const {
  std::size_t window = std::min(text.size(), kFirstWindow);
  std::size_t length = platform_(text.substr(0, window));
  while (length >= window && window < text.size() && window < kLargestWindow) {
    window = std::min({text.size(), window * 4, kLargestWindow});
    length = platform_(text.substr(0, window));
  }
  return std::clamp<std::size_t>(length, 1, window);
}

std::size_t Clusters::next(std::u16string_view text, std::size_t offset) const {
  if (offset >= text.size()) return text.size();
  const std::size_t end = offset + unitStep(text, offset);
  if (knownBoundary(text, end)) return end;
  // Each rule goes on from its own boundary until the two meet.
  const std::u16string_view rest = text.substr(offset);
  std::size_t portable = portableClusterLength(rest);
  if (!platform_) return offset + portable;
  std::size_t platform = platformLength(rest);
  while (portable != platform) {
    if (portable < platform) {
      portable += portableClusterLength(rest.substr(portable));
    } else {
      platform += platformLength(rest.substr(platform));
    }
  }
  return offset + portable;
}

std::size_t Clusters::previous(std::u16string_view text, std::size_t offset) const {
  offset = std::min(offset, text.size());
  if (offset == 0) return 0;
  // Back to a boundary known without asking, then forward again cluster by cluster.
  std::size_t start = offset - unitStepBack(text, offset);
  while (!knownBoundary(text, start) && offset - start < kLargestWindow)
    start -= unitStepBack(text, start);
  for (;;) {
    const std::size_t after = next(text, start);
    if (after >= offset) return start;
    start = after;
  }
}

std::size_t Clusters::startOf(std::u16string_view text, std::size_t offset) const {
  offset = std::min(offset, text.size());
  if (knownBoundary(text, offset)) return offset;
  const std::size_t start = previous(text, offset);
  return next(text, start) == offset ? offset : start;
}

}  // namespace velorin::box
