#include "window/win32/shaped_cluster.h"

#include <usp10.h>

namespace velorin::win32 {

namespace {

// A laid-out string, freed when it goes.
class Analysis {
 public:
  Analysis(HDC dc, std::wstring_view text) {
    const auto length = static_cast<int>(text.size());
    if (length == 0) return;
    // Uniscribe's own advice for the glyph buffer.
    if (FAILED(ScriptStringAnalyse(dc, text.data(), length, length * 3 / 2 + 16, -1,
                                   SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &analysis_)))
      analysis_ = nullptr;
  }
  ~Analysis() {
    if (analysis_ != nullptr) ScriptStringFree(&analysis_);
  }
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  SCRIPT_STRING_ANALYSIS get() const { return analysis_; }

 private:
  SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

}  // namespace

std::optional<int> shapedWidth(HDC dc, std::wstring_view cluster) {
  const Analysis analysis(dc, cluster);
  if (analysis.get() == nullptr) return std::nullopt;
  const SIZE* size = ScriptString_pSize(analysis.get());
  if (size == nullptr) return std::nullopt;
  return static_cast<int>(size->cx);
}

bool drawShaped(HDC dc, std::wstring_view cluster, int x, int y, const RECT& clip) {
  const Analysis analysis(dc, cluster);
  return analysis.get() != nullptr &&
         SUCCEEDED(ScriptStringOut(analysis.get(), x, y, ETO_CLIPPED, &clip, 0, 0, FALSE));
}

}  // namespace velorin::win32
