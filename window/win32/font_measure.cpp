#include "window/win32/font_measure.h"

#include <usp10.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "window/win32/shaped_cluster.h"

namespace velorin::win32 {

std::wstring shownText(std::u16string_view cluster, bool controlsAsSpaces) {
  std::wstring shown;
  shown.reserve(cluster.size());
  for (const char16_t unit : cluster) shown.push_back(shownUnit(unit, controlsAsSpaces));
  return shown;
}

std::size_t clusterLength(std::u16string_view text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int count = static_cast<int>(text.size());
  if (count < 2) return text.size();
  std::vector<SCRIPT_ITEM> items(text.size() + 1);
  int itemCount = 0;
  if (FAILED(ScriptItemize(units, count, count, nullptr, nullptr, items.data(), &itemCount)))
    return 1;
  std::vector<SCRIPT_LOGATTR> attributes(text.size());
  for (std::size_t k = 0; k < static_cast<std::size_t>(itemCount); ++k) {
    const int start = items[k].iCharPos;
    const int length = items[k + 1].iCharPos - start;
    if (length > 0 &&
        FAILED(ScriptBreak(units + start, length, &items[k].a, attributes.data() + start)))
      return 1;
  }
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (attributes[i].fCharStop || isControlUnit(units[i]) || isControlUnit(units[i - 1])) return i;
  }
  return text.size();
}

box::AdvanceCache::Measure measureIn(HDC dc, bool controlsAsSpaces) {
  // Measured once per cluster, then kept by the model: a long line asks for each character
  // of it, but the same few thousand hanzi recur. A single unit is one glyph of the font;
  // a cluster of several is shaped as the painter draws it, so that a pair beyond the basic
  // plane is one glyph wide, not two halves.
  const auto advance = [dc, controlsAsSpaces](std::u16string_view cluster) {
    const std::wstring shown = shownText(cluster, controlsAsSpaces);
    if (shown.size() > 1) {
      if (const std::optional<int> width = shapedWidth(dc, shown))
        return static_cast<double>(*width);
    }
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.data(), static_cast<int>(shown.size()), &size);
    return static_cast<double>(size.cx);
  };
  return box::AdvanceCache::Measure(advance, clusterLength);
}

}  // namespace velorin::win32
