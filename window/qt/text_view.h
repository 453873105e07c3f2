#pragma once

#include <QString>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

namespace velorin::qt {

// The models speak UTF-16 as std::u16string; Qt speaks QString. A view costs no copy, for
// text that Qt only reads while the model holds it.
inline QString viewOf(std::u16string_view text) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                              static_cast<qsizetype>(text.size()));
}

inline QString copyOf(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string_view unitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Qt counts in int; a box may hold more than INT_MAX units only in theory.
inline int toInt(std::size_t value) {
  return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

inline std::size_t toOffset(int value) {
  return static_cast<std::size_t>(std::max(0, value));
}

}  // namespace velorin::qt
