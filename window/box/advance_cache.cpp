/*
 * Asks the front end's font for a cluster's width the first time it is met and answers from memory
 * afterwards. Single units live in a flat table, surrogate pairs in a map by code point, other
 * clusters in a map by text. The header's advance() comes here for what its quick path can't
 * settle, and reset() empties all three stores.
 */
#include "window/box/advance_cache.h"

#include <algorithm>
#include <utility>

#include "unicode/utf16.h"

namespace velorin::box {

AdvanceCache::AdvanceCache(Measure measure) {
  reset(std::move(measure));
}

void AdvanceCache::reset(Measure measure) {
  measure_ = std::move(measure.advance);
  clusters_ = Clusters(std::move(measure.clusters));
  basic_.assign(0x10000, -1.0f);
  supplementary_.clear();
  sequences_.clear();
}

float AdvanceCache::measured(std::u16string_view cluster) const {
  // Clamped at zero because a negative entry in basic_ means not yet measured and would be asked
  // again each time.
  return measure_ ? static_cast<float>(std::max(0.0, measure_(cluster))) : 0.0f;
}

double AdvanceCache::firstAdvance(char16_t unit) const {
  const char16_t single[] = {unit};
  return basic_[unit] = measured(std::u16string_view(single, 1));
}

double AdvanceCache::clusterAdvance(std::u16string_view text, std::size_t& i) const {
  const char16_t unit = text[i];
  const std::size_t start = i;
  i = clusters_.next(text, i);
  const std::u16string_view cluster = text.substr(start, i - start);
  if (cluster.size() == 1) {
    float& width = basic_[unit];
    if (width < 0) width = measured(cluster);
    return width;
  }
  if (cluster.size() == 2 && utf16::isHighSurrogate(cluster[0]) &&
      utf16::isLowSurrogate(cluster[1])) {
    const char32_t code = utf16::combine(unit, cluster[1]);
    const auto [it, added] = supplementary_.try_emplace(code, 0.0f);
    if (added) it->second = measured(cluster);
    return it->second;
  }
  const auto [it, added] = sequences_.try_emplace(std::u16string(cluster), 0.0f);
  if (added) it->second = measured(cluster);
  return it->second;
}

double AdvanceCache::width(std::u16string_view text, std::size_t end) const {
  end = std::min(end, text.size());
  double x = 0;
  // A cluster that begins before end counts whole, even when end falls inside it.
  for (std::size_t i = 0; i < end;) x += advance(text, i);
  return x;
}

}  // namespace velorin::box
