#include "window/box/advance_cache.h"

#include <algorithm>
#include <utility>

#include "window/box/text_steps.h"

namespace velorin::box {

AdvanceCache::AdvanceCache(Measure measure) {
  reset(std::move(measure));
}

void AdvanceCache::reset(Measure measure) {
  measure_ = std::move(measure);
  basic_.assign(0x10000, -1.0f);
  supplementary_.clear();
}

double AdvanceCache::advance(std::u16string_view text, std::size_t& i) const {
  const char16_t unit = text[i];
  if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
    const char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    const std::u16string_view pair = text.substr(i, 2);
    i += 2;
    const auto [it, added] = supplementary_.try_emplace(code, 0.0f);
    if (added) it->second = measure_ ? static_cast<float>(measure_(pair)) : 0.0f;
    return it->second;
  }
  const std::u16string_view single = text.substr(i, 1);
  ++i;
  float& width = basic_[unit];
  if (width < 0) width = measure_ ? static_cast<float>(std::max(0.0, measure_(single))) : 0.0f;
  return width;
}

double AdvanceCache::width(std::u16string_view text, std::size_t end) const {
  end = std::min(end, text.size());
  double x = 0;
  for (std::size_t i = 0; i < end;) x += advance(text, i);
  return x;
}

}  // namespace velorin::box
