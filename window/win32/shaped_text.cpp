#include "window/win32/shaped_text.h"

#include <imm.h>

#include <algorithm>

#include "window/win32/font_measure.h"

namespace velorin::win32 {

namespace {

// Where the box's font lacks a script: families Windows has had since its first versions with
// Hebrew, Arabic and most others, in the order its edit box would reach for them.
constexpr const wchar_t* kFallbackFamilies[] = {L"Microsoft Sans Serif", L"Tahoma", L"Arial",
                                                L"Segoe UI"};

// Enough of the families listed for a script to find one that has it, without making a font
// of every one a system may list.
constexpr std::size_t kListedFamilies = 8;

// A font selected into a DC while it lives; nothing where there is no font to select.
class Selected {
 public:
  Selected(HDC dc, HFONT font)
      : dc_(dc), old_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
  ~Selected() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

ScriptFonts::ScriptFonts(HDC dc) {
  faces_.emplace_back();
  if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(own_), &own_) == 0) return;
  for (const wchar_t* family : kFallbackFamilies) {
    LOGFONTW fallback = own_;
    wcsncpy(fallback.lfFaceName, family, LF_FACESIZE - 1);
    fallback.lfCharSet = DEFAULT_CHARSET;
    if (HFONT font = CreateFontIndirectW(&fallback)) faces_.push_back({font, nullptr, {}});
  }
}

std::size_t ScriptFonts::addFor(HDC dc, const SCRIPT_ANALYSIS& analysis) {
  const std::size_t first = faces_.size();
  const SCRIPT_PROPERTIES** scripts = nullptr;
  int count = 0;
  if (FAILED(ScriptGetProperties(&scripts, &count)) || analysis.eScript >= count) return first;
  const BYTE charset = scripts[analysis.eScript]->bCharSet;
  if (charset == DEFAULT_CHARSET || charset == ANSI_CHARSET || !tried_.insert(charset).second)
    return first;
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  std::vector<std::wstring> families;
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM into) -> int {
        auto& found = *reinterpret_cast<std::vector<std::wstring>*>(into);
        if ((type & TRUETYPE_FONTTYPE) != 0 && font->lfFaceName[0] != L'@')
          found.emplace_back(font->lfFaceName);
        return found.size() < kListedFamilies ? 1 : 0;
      },
      reinterpret_cast<LPARAM>(&families), 0);
  for (const std::wstring& family : families) {
    LOGFONTW font = own_;
    wcsncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    font.lfCharSet = DEFAULT_CHARSET;
    if (HFONT made = CreateFontIndirectW(&font)) faces_.push_back({made, nullptr, {}});
  }
  return first;
}

ScriptFonts::~ScriptFonts() {
  for (Face& face : faces_) {
    ScriptFreeCache(&face.cache);
    if (face.font != nullptr) DeleteObject(face.font);
  }
}

ShapedText::ShapedText(HDC dc, std::shared_ptr<ScriptFonts> fonts, std::u16string_view text,
                       box::Direction line, bool spaced)
    : text_(shownText(text, spaced)), fonts_(std::move(fonts)) {
  const int count = static_cast<int>(text_.size());
  if (count == 0) return;
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  const bool rightToLeft = line == box::Direction::RightToLeft;
  state.uBidiLevel = rightToLeft ? 1 : 0;
  std::vector<SCRIPT_ITEM> items(text_.size() + 1);
  int itemCount = 0;
  if (FAILED(ScriptItemize(text_.data(), count, static_cast<int>(items.size()), &control, &state,
                           items.data(), &itemCount))) {
    // Nothing known of its scripts: one item in the line's direction.
    itemCount = 1;
    items[0] = SCRIPT_ITEM{};
    items[0].a.fRTL = rightToLeft ? 1 : 0;
    items[0].a.s.uBidiLevel = rightToLeft ? 1 : 0;
    items[1].iCharPos = count;
  }
  std::vector<BYTE> levels;
  for (int k = 0; k < itemCount; ++k) {
    Item item;
    item.start = items[static_cast<std::size_t>(k)].iCharPos;
    item.length = items[static_cast<std::size_t>(k) + 1].iCharPos - item.start;
    item.analysis = items[static_cast<std::size_t>(k)].a;
    if (item.length <= 0 || !shape(dc, item)) continue;
    levels.push_back(static_cast<BYTE>(item.analysis.s.uBidiLevel));
    items_.push_back(std::move(item));
  }
  visual_.assign(items_.size(), 0);
  if (!items_.empty() && FAILED(ScriptLayout(static_cast<int>(levels.size()), levels.data(),
                                             visual_.data(), nullptr))) {
    for (std::size_t k = 0; k < visual_.size(); ++k) visual_[k] = static_cast<int>(k);
  }
  for (const int k : visual_) {
    Item& item = items_[static_cast<std::size_t>(k)];
    item.x = width_;
    width_ += item.width;
  }
}

bool ShapedText::shape(HDC dc, Item& item) {
  for (std::size_t face = 0; face < fonts_->size(); ++face) {
    if (shapeIn(dc, face, item, true)) return true;
  }
  // Then the fonts the system lists for the script's character set.
  for (std::size_t face = fonts_->addFor(dc, item.analysis); face < fonts_->size(); ++face) {
    if (shapeIn(dc, face, item, true)) return true;
  }
  // No face has it all: the box's own font, with what it lacks drawn as it draws that.
  item.analysis.eScript = SCRIPT_UNDEFINED;
  return shapeIn(dc, 0, item, false);
}

bool ShapedText::shapeIn(HDC dc, std::size_t faceIndex, Item& item, bool complete) {
  ScriptFonts::Face& face = (*fonts_)[faceIndex];
  const Selected selected(dc, face.font);
  const WCHAR* units = text_.data() + item.start;
  item.face = faceIndex;
  item.width = 0;
  item.clusters.resize(static_cast<std::size_t>(item.length));
  // Uniscribe's own advice for the glyph buffer, grown while it asks for more.
  int room = item.length * 3 / 2 + 16;
  int glyphCount = 0;
  for (;;) {
    item.glyphs.resize(static_cast<std::size_t>(room));
    item.attributes.resize(static_cast<std::size_t>(room));
    const HRESULT result =
        ScriptShape(dc, &face.cache, units, item.length, room, &item.analysis, item.glyphs.data(),
                    item.clusters.data(), item.attributes.data(), &glyphCount);
    if (result == E_OUTOFMEMORY && room < item.length * 8 + 64) {
      room *= 2;
      continue;
    }
    if (FAILED(result)) return false;
    break;
  }
  item.glyphs.resize(static_cast<std::size_t>(glyphCount));
  item.attributes.resize(static_cast<std::size_t>(glyphCount));
  if (complete) {
    if (!face.missing) {
      SCRIPT_FONTPROPERTIES properties{};
      properties.cBytes = sizeof(properties);
      face.missing = SUCCEEDED(ScriptGetFontProperties(dc, &face.cache, &properties))
                         ? properties.wgDefault
                         : WORD{0};
    }
    // A blank glyph where a space or a control stands is no missing one.
    for (std::size_t g = 0; g < item.glyphs.size(); ++g) {
      if (item.glyphs[g] == *face.missing && item.attributes[g].fZeroWidth == 0 &&
          item.attributes[g].uJustification != SCRIPT_JUSTIFY_BLANK)
        return false;
    }
  }
  item.advances.resize(static_cast<std::size_t>(glyphCount));
  item.offsets.resize(static_cast<std::size_t>(glyphCount));
  ABC abc{};
  if (FAILED(ScriptPlace(dc, &face.cache, item.glyphs.data(), glyphCount, item.attributes.data(),
                         &item.analysis, item.advances.data(), item.offsets.data(), &abc)))
    return false;
  for (const int advance : item.advances) item.width += advance;
  return true;
}

const ShapedText::Item* ShapedText::itemHolding(std::size_t offset) const {
  for (const Item& item : items_) {
    if (offset < static_cast<std::size_t>(item.start + item.length)) return &item;
  }
  return items_.empty() ? nullptr : &items_.back();
}

double ShapedText::edge(const Item& item, int unit, bool trailing) const {
  int x = 0;
  if (FAILED(ScriptCPtoX(unit, trailing ? TRUE : FALSE, item.length,
                         static_cast<int>(item.glyphs.size()), item.clusters.data(),
                         item.attributes.data(), item.advances.data(), &item.analysis, &x)))
    x = item.analysis.fRTL != 0 ? item.width : 0;
  return std::clamp(item.x + x, 0, width_);
}

double ShapedText::caretX(std::size_t offset) const {
  const Item* item = itemHolding(offset);
  if (item == nullptr) return 0;
  const auto unit = static_cast<int>(offset) - item->start;
  // After the last character: its trailing edge, wherever the line's direction puts it.
  if (unit >= item->length) return edge(*item, item->length - 1, true);
  return edge(*item, std::max(unit, 0), false);
}

std::size_t ShapedText::offsetAt(double x) const {
  if (items_.empty()) return 0;
  // The item under x, or the one nearest to it at either end.
  const Item* item = &items_[static_cast<std::size_t>(visual_.front())];
  for (const int k : visual_) {
    const Item& candidate = items_[static_cast<std::size_t>(k)];
    if (x >= candidate.x) item = &candidate;
  }
  const int within = std::clamp(static_cast<int>(x) - item->x, 0, std::max(0, item->width - 1));
  int unit = 0;
  int trailing = 0;
  if (FAILED(ScriptXtoCP(within, item->length, static_cast<int>(item->glyphs.size()),
                         item->clusters.data(), item->attributes.data(), item->advances.data(),
                         &item->analysis, &unit, &trailing)))
    return static_cast<std::size_t>(item->start);
  const int offset = std::clamp(unit + trailing, 0, item->length);
  return static_cast<std::size_t>(item->start + offset);
}

box::ShapedRun::Span ShapedText::characterSpan(std::size_t from, std::size_t to) const {
  const Item* item = itemHolding(from);
  if (item == nullptr || to <= from) return {caretX(from), 0};
  const int first = std::clamp(static_cast<int>(from) - item->start, 0, item->length - 1);
  const int last = std::clamp(static_cast<int>(to) - 1 - item->start, first, item->length - 1);
  const double a = edge(*item, first, false);
  const double b = edge(*item, last, true);
  return {std::min(a, b), std::abs(b - a)};
}

void ShapedText::draw(HDC dc, int left, int top, const RECT& clip) const {
  for (const int k : visual_) {
    const Item& item = items_[static_cast<std::size_t>(k)];
    ScriptFonts::Face& face = (*fonts_)[item.face];
    const Selected selected(dc, face.font);
    ScriptTextOut(dc, &face.cache, left + item.x, top, ETO_CLIPPED, &clip, &item.analysis, nullptr,
                  0, item.glyphs.data(), static_cast<int>(item.glyphs.size()), item.advances.data(),
                  nullptr, item.offsets.data());
  }
}

box::TextEngine textEngineIn(HDC dc, bool spaced) {
  box::TextEngine engine;
  auto fonts = std::make_shared<ScriptFonts>(dc);
  engine.shape = [dc, fonts, spaced](std::u16string_view text, box::Direction line) {
    return std::make_shared<const ShapedText>(dc, fonts, text, line, spaced);
  };
  engine.direction = [](std::u16string_view text) {
    // The first character with a direction of its own decides, as the edit box's does; read
    // a little at a time, as a long line of hanzi decides at its first.
    constexpr std::size_t kChunk = 64;
    WORD types[kChunk];
    for (std::size_t at = 0; at < text.size(); at += kChunk) {
      const std::size_t count = std::min(kChunk, text.size() - at);
      const auto* units = reinterpret_cast<const wchar_t*>(text.data() + at);
      if (!GetStringTypeW(CT_CTYPE2, units, static_cast<int>(count), types)) break;
      for (std::size_t k = 0; k < count; ++k) {
        if (types[k] == C2_RIGHTTOLEFT) return box::Direction::RightToLeft;
        if (types[k] == C2_LEFTTORIGHT) return box::Direction::LeftToRight;
      }
    }
    return box::Direction::LeftToRight;
  };
  return engine;
}

std::vector<box::PreeditFormat> preeditFormatsOf(std::span<const BYTE> attributes) {
  using Underline = box::PreeditFormat::Underline;
  std::vector<box::PreeditFormat> formats;
  for (std::size_t start = 0; start < attributes.size();) {
    const BYTE attribute = attributes[start];
    std::size_t end = start + 1;
    while (end < attributes.size() && attributes[end] == attribute) ++end;
    box::PreeditFormat format{start, end - start, Underline::Solid, false};
    switch (attribute) {
      case ATTR_INPUT:
        format.underline = Underline::Dot;
        break;
      case ATTR_INPUT_ERROR:
        format.underline = Underline::Wave;
        break;
      case ATTR_TARGET_CONVERTED:
      case ATTR_TARGET_NOTCONVERTED:
        format.underline = Underline::Thick;
        format.highlighted = true;
        break;
      default:  // converted, or fixed
        break;
    }
    formats.push_back(format);
    start = end;
  }
  return formats;
}

}  // namespace velorin::win32
