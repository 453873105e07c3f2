#pragma once

#include <string>

namespace velorin::testing {

// Characters of several code points that every box keeps whole, whatever its text engine: a
// letter with its accent, a family joined by ZWJ, a flag, and characters beyond the basic
// plane.
inline const std::u16string kClusters[] = {
    u"e\u0301",
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
    u"\U0001F1E8\U0001F1F3",
    u"\U0001F600",
    u"\U00020000",
};

// A Devanagari syllable whose vowel sign only a platform's text engine knows to be part of it.
inline const std::u16string kEngineCluster = u"\u0915\u093F";

}  // namespace velorin::testing
