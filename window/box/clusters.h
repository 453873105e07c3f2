#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

namespace velorin::box {

// A unit that joins neither the unit before it nor the one after it into a cluster, in any
// engine's rules: Latin-1, the ideographs, most CJK punctuation and private-use characters, which
// is almost all of this program's text. A boundary between two of them is known without asking
// anyone. CR is left out, for CR LF is one character.
constexpr bool standsAlone(char16_t unit) {
  // The common ideographs and Latin-1 first, in one comparison each.
  if (static_cast<unsigned>(unit) - 0x4E00u <= 0x9FFFu - 0x4E00u) return true;
  if (unit < 0x300) return unit != u'\r';
  // The private use area: code pages map their user-defined characters there (GBK a few
  // inside its hanzi rows), and no engine joins them to anything but a following mark.
  return (unit >= 0x3000 && unit <= 0x3029) || (unit >= 0x3400 && unit <= 0x4DBF) ||
         (unit >= 0xE000 && unit <= 0xFAFF) || (unit >= 0xFF01 && unit <= 0xFF5E);
}

// How many units the grapheme cluster at the start of `text` takes, at least one (zero for
// an empty text), as a text engine counts them. `text` begins at a boundary; it may be cut
// short by the caller, and the answer is then at most its length.
using ClusterLength = std::function<std::size_t(std::u16string_view text)>;

// The stand-in rule when the front end has no engine: a base with its combining marks,
// variation selectors and emoji modifiers, emoji joined by ZWJ, a pair of regional
// indicators (a flag), a surrogate pair, CR LF.
std::size_t portableClusterLength(std::u16string_view text);

// Where the caret may rest: between grapheme clusters, never inside a surrogate pair or a
// CR LF. A boundary is one both the platform's engine and the portable rule agree on, so
// that a cluster one of them knows stays whole: engines that predate emoji sequences (Wine's,
// older Windows) keep a flag whole this way, and the portable rule learns each script's
// rules from the engine. The platform is asked only next to a unit that may join another.
class Clusters {
 public:
  explicit Clusters(ClusterLength platform = {}) : platform_(std::move(platform)) {}

  // The boundary after the cluster that begins at `offset`; past the end stops at the end.
  // `offset` must be a boundary: walking a text from one is what makes the steps cheap.
  std::size_t next(std::u16string_view text, std::size_t offset) const;
  // The boundary before `offset`, the start of its cluster when `offset` is inside one.
  std::size_t previous(std::u16string_view text, std::size_t offset) const;
  // The start of the cluster that holds `offset`: `offset` itself when it is a boundary.
  std::size_t startOf(std::u16string_view text, std::size_t offset) const;

 private:
  std::size_t platformLength(std::u16string_view text) const;

  ClusterLength platform_;
};

}  // namespace velorin::box
