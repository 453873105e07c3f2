#pragma once

#include <usp10.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/box/shaped_run.h"

namespace velorin::win32 {

// The fonts a box's runs are shaped in: the box's own, selected into the DC that shapes them,
// then a few the system has for the scripts it lacks, in the same size, as the edit box falls
// back. Each with Uniscribe's cache of its glyphs, shared by every run shaped in the box's
// font and freed with the last of them.
class ScriptFonts {
 public:
  struct Face {
    HFONT font = nullptr;  // null: the one selected into the DC
    SCRIPT_CACHE cache = nullptr;
    std::optional<WORD> missing;  // the glyph drawn for a character it has not, once known
  };

  explicit ScriptFonts(HDC dc);
  ~ScriptFonts();
  ScriptFonts(const ScriptFonts&) = delete;
  ScriptFonts& operator=(const ScriptFonts&) = delete;

  std::size_t size() const { return faces_.size(); }
  Face& operator[](std::size_t k) { return faces_[k]; }
  // Adds the families the system lists for the character set of `analysis`'s script, once
  // for each set; answers the first face added, or size() where none is.
  std::size_t addFor(HDC dc, const SCRIPT_ANALYSIS& analysis);

 private:
  LOGFONTW own_{};
  std::vector<Face> faces_;
  std::set<BYTE> tried_;
};

// A run of a box's line, itemized, shaped, placed and ordered by Uniscribe, the engine the
// system's edit box uses: what the box draws, where its caret stands and what a click hits
// all come from these glyphs. Nothing of it depends on the DC it was shaped in, so the model
// keeps it while its text stays the same.
class ShapedText : public box::ShapedRun {
 public:
  // Shaped in the font selected into `dc`; `spaced`: control characters are shown as spaces,
  // as the box shows them.
  ShapedText(HDC dc, std::shared_ptr<ScriptFonts> cache, std::u16string_view text,
             box::Direction line, bool spaced);

  double width() const override { return width_; }
  double caretX(std::size_t offset) const override;
  std::size_t offsetAt(double x) const override;
  Span characterSpan(std::size_t from, std::size_t to) const override;

  // Draws the run with its top left at (left, top), within `clip`, in the DC's font and text
  // colour, which must be the font it was shaped in.
  void draw(HDC dc, int left, int top, const RECT& clip) const;

 private:
  // One item: a stretch of one script and one direction, shaped as a whole.
  struct Item {
    int start = 0;
    int length = 0;
    int x = 0;  // from the run's left edge, in visual order
    int width = 0;
    std::size_t face = 0;  // of fonts_
    SCRIPT_ANALYSIS analysis{};
    std::vector<WORD> glyphs;
    std::vector<WORD> clusters;  // for each unit, its first glyph
    std::vector<SCRIPT_VISATTR> attributes;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
  };

  bool shape(HDC dc, Item& item);
  // Shaped in one face; false where it failed or the face lacks a glyph of it.
  bool shapeIn(HDC dc, std::size_t face, Item& item, bool complete);
  const Item* itemHolding(std::size_t offset) const;
  double edge(const Item& item, int unit, bool trailing) const;

  std::wstring text_;
  std::shared_ptr<ScriptFonts> fonts_;
  std::vector<Item> items_;  // in storage order
  std::vector<int> visual_;  // the items' indices from left to right
  int width_ = 0;
};

// What the box's model asks of Uniscribe, for the font selected into `dc`: `dc` must outlive
// the engine and keep its font; a new font needs a new engine.
box::TextEngine textEngineIn(HDC dc, bool spaced);

// An input method's attributes for each unit of its composition (GCS_COMPATTR), as the
// formats the model keeps: what is typed dotted, what is converted underlined, the segment
// being converted in the selection's colours, as the system's edit box shows them.
std::vector<box::PreeditFormat> preeditFormatsOf(std::span<const BYTE> attributes);

}  // namespace velorin::win32
