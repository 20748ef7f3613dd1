/*
 * Breaks UTF-8 strings into lines using the glyph atlas's metrics and turns them into textured
 * quads. PopulateMesh settles the font size, breaks the text, places the lines by the alignment
 * and emits their glyphs, with effect copies first. The best-fit trials in Fits and the
 * measurement in PreferredSize go through the same BreakLines and MeasureLines, so they follow the
 * wrapping rules used for drawing. Setters mark the mesh dirty only when a value changes.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_atlas.h"

namespace hl {

// The caller must pass an `i` inside the string. Each call advances it by at least one byte, even
// on bad input, so the loops that decode with it end.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b = byte(i);
  // The top bits of the first byte tell how many bytes follow; -1 marks one that cannot start a
  // character.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the first byte's payload bits. For E2 82 AC it leaves 2, and the loop then
  // builds 0x82 and 0x20AC.
  uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      // Stops at the offending byte without consuming it, so a valid character right after a
      // broken sequence is still read.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

namespace {

float Measure(std::string_view text, size_t begin, size_t end, const TextLayoutParams& p) {
  float width = 0;
  uint32_t previous = 0;
  for (size_t i = begin; i < end;) {
    uint32_t cp = NextCodepoint(text, i);
    width += FontAtlas::Kerning(previous, cp, p.pixelSize, p.bold) + FontAtlas::Advance(cp, p.pixelSize, p.bold);
    previous = cp;
  }
  return width;
}

// The end of the longest prefix of [begin, end) no wider than `wrap` (at least one character).
size_t FitPrefix(std::string_view text, size_t begin, size_t end, const TextLayoutParams& p) {
  float width = 0;
  uint32_t previous = 0;
  size_t i = begin, fit = begin;
  while (i < end) {
    uint32_t cp = NextCodepoint(text, i);
    width += FontAtlas::Kerning(previous, cp, p.pixelSize, p.bold) + FontAtlas::Advance(cp, p.pixelSize, p.bold);
    previous = cp;
    // The first character is accepted however wide it is, so a non-empty range always yields
    // progress and the cutting loop in BreakParagraph cannot stall.
    if (width > p.wrapWidth && fit > begin) break;
    fit = i;
  }
  return fit;
}

// Fills lines greedily, word by word. An equal lineBegin and lineEnd mean that the current line
// has no word yet; spaces between words count towards the width, but those at a break or at the
// end of the paragraph are left out.
void BreakParagraph(std::string_view text, size_t pb, size_t pe, const TextLayoutParams& p, std::vector<TextLine>& lines) {
  if (p.wrapWidth <= 0) {
    lines.push_back({pb, pe, Measure(text, pb, pe, p)});
    return;
  }
  size_t before = lines.size();
  size_t lineBegin = pb, lineEnd = pb, i = pb;
  while (true) {
    size_t ws = i;
    while (ws < pe && text[ws] == ' ') ++ws;
    if (ws >= pe) break;
    size_t we = ws;
    while (we < pe && text[we] != ' ') ++we;
    if (lineEnd == lineBegin) {
      // The word starts a line; one too long for any line is cut between characters.
      lineBegin = ws;
      // With a wrap width of 100 and a word of twenty-five characters 10 wide, two pieces of 100
      // become lines and the remaining 50 starts a line that later words may join.
      while (Measure(text, lineBegin, we, p) > p.wrapWidth) {
        size_t cut = FitPrefix(text, lineBegin, we, p);
        if (cut >= we) break;
        lines.push_back({lineBegin, cut, Measure(text, lineBegin, cut, p)});
        lineBegin = cut;
      }
      lineEnd = we;
    } else if (Measure(text, lineBegin, we, p) <= p.wrapWidth) {
      lineEnd = we;
    } else {
      lines.push_back({lineBegin, lineEnd, Measure(text, lineBegin, lineEnd, p)});
      // Going back to the start of the word sends it through the line-start branch next, where it
      // can also be cut if it is too long.
      lineBegin = lineEnd = i = ws;
      continue;
    }
    i = we;
  }
  // An empty or all-space paragraph still adds one empty line, so blank lines keep their height.
  if (lineEnd > lineBegin || lines.size() == before) lines.push_back({lineBegin, lineEnd, Measure(text, lineBegin, lineEnd, p)});
}

}  // namespace

void BreakLines(std::string_view text, const TextLayoutParams& p, std::vector<TextLine>& lines) {
  lines.clear();
  size_t start = 0;
  while (true) {
    // Each newline starts another paragraph, even at the very end: "a\n" gives two lines, the
    // second empty.
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    BreakParagraph(text, start, end, p, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

Vector2 MeasureLines(const std::vector<TextLine>& lines, const TextLayoutParams& p) {
  FontMetrics m;
  if (lines.empty() || !FontAtlas::Metrics(p.pixelSize, p.bold, m)) return {0, 0};
  float width = 0;
  for (const TextLine& l : lines) width = std::max(width, l.width);
  // Line spacing applies only between lines: three lines with a skip of 20, spacing 1.5, ascent 15
  // and descent 5 are 2 * 30 + 20 = 80 high. The empty check above keeps the unsigned size() - 1
  // from wrapping round.
  return {width, (lines.size() - 1) * m.lineSkip * p.lineSpacing + m.ascent + m.descent};
}

#define HL_TEXT_SETTER(Name, field)      \
  void Text::Name(decltype(field) v) {   \
    if (field == v) return;              \
    field = v;                           \
    SetVerticesDirty();                  \
  }
HL_TEXT_SETTER(SetFontStyle, fontStyle_)
HL_TEXT_SETTER(SetAlignment, alignment_)
HL_TEXT_SETTER(SetHorizontalOverflow, hOverflow_)
HL_TEXT_SETTER(SetVerticalOverflow, vOverflow_)
HL_TEXT_SETTER(SetLineSpacing, lineSpacing_)
HL_TEXT_SETTER(SetResizeTextForBestFit, bestFit_)
HL_TEXT_SETTER(SetEffect, effect_)
HL_TEXT_SETTER(SetEffectDistance, effectDistance_)
#undef HL_TEXT_SETTER

void Text::SetEffectColor(const Color& c) {
  if (c == effectColor_) return;
  effectColor_ = c;
  SetVerticesDirty();
}

void Text::SetText(std::string_view t) {
  if (t == text_) return;
  text_ = std::string(t);
  SetVerticesDirty();
}

void Text::SetFontSize(int size) {
  size = std::max(size, 1);
  if (size == fontSize_) return;
  fontSize_ = size;
  SetVerticesDirty();
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
  // Clamping the minimum first guarantees 1 <= minSize <= maxSize, which the best-fit search
  // relies on.
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  if (minSize == minSize_ && maxSize == maxSize_) return;
  minSize_ = minSize;
  maxSize_ = maxSize;
  SetVerticesDirty();
}

TexturePtr Text::mainTexture() const { return FontAtlas::texture(); }

bool Text::MeshStale() const { return atlasGeneration_ != FontAtlas::generation(); }

Vector2 Text::PreferredSize() const {
  TextLayoutParams p;
  // One pixel per canvas unit here, and wrapWidth stays 0, so only newlines break the text.
  p.pixelSize = fontSize_;
  p.bold = fontStyle_ == FontStyle::Bold;
  p.lineSpacing = lineSpacing_;
  std::vector<TextLine> lines;
  BreakLines(text_, p, lines);
  return MeasureLines(lines, p);
}

bool Text::Fits(int size, Vector2 box) const {
  TextLayoutParams p;
  p.pixelSize = size;
  p.bold = fontStyle_ == FontStyle::Bold;
  p.lineSpacing = lineSpacing_;
  p.wrapWidth = hOverflow_ == HorizontalWrapMode::Wrap ? box.x : 0;
  std::vector<TextLine> lines;
  BreakLines(text_, p, lines);
  Vector2 size2 = MeasureLines(lines, p);
  // Size and box must be in the same unit; PopulateMesh passes both in screen pixels. The half
  // unit absorbs rounding.
  return size2.x <= box.x + 0.5f && size2.y <= box.y + 0.5f;
}

void Text::PopulateMesh(UiMesh& mesh, const LocalRect& rect, float ppu) {
  // Read before any glyph is looked up: if the generation moves on during the build, MeshStale
  // reports this mesh as out of date.
  atlasGeneration_ = FontAtlas::generation();
  usedSize_ = fontSize_;
  if (text_.empty() || ppu <= 0) return;
  if (bestFit_) {
    // The largest size that fits, measured at screen pixels (what will be drawn).
    Vector2 box = rect.size() * ppu;
    int lo = minSize_, hi = maxSize_;
    auto fits = [&](int s) { return Fits(std::max(1, static_cast<int>(std::lround(s * ppu))), box); };
    // When even the smallest size is too big it is used anyway, and the overflow modes deal with
    // the excess.
    if (!fits(lo)) {
      hi = lo;
    } else {
      while (lo < hi) {
        // Here lo is a size known to fit. Rounding up is needed to finish: with lo 10 and hi 11,
        // rounding down would try 10 again forever.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
      }
    }
    usedSize_ = lo;
  }
  TextLayoutParams p;
  p.pixelSize = std::max(1, static_cast<int>(std::lround(usedSize_ * ppu)));
  p.bold = fontStyle_ == FontStyle::Bold;
  p.lineSpacing = lineSpacing_;
  p.wrapWidth = hOverflow_ == HorizontalWrapMode::Wrap ? rect.width * ppu : 0;
  FontMetrics m;
  if (!FontAtlas::Metrics(p.pixelSize, p.bold, m)) return;
  std::vector<TextLine> lines;
  BreakLines(text_, p, lines);
  const float unit = 1.0f / ppu;  // canvas units per pixel
  const float lineStep = m.lineSkip * lineSpacing_ * unit;
  const float glyphHeight = (m.ascent + m.descent) * unit;
  if (vOverflow_ == VerticalWrapMode::Truncate) {
    // Only whole lines that fit the rectangle.
    size_t fit = 0;
    while (fit < lines.size() && fit * lineStep + glyphHeight <= rect.height + 0.5f * unit) ++fit;
    // With a rectangle 70 high, a line step of 30 and glyphs 25 high, the lines end at 25, 55 and
    // 85, so two are kept.
    lines.resize(fit);
  }
  if (lines.empty()) return;
  float blockHeight = (lines.size() - 1) * lineStep + glyphHeight;
  // Relies on TextAnchor listing its values row by row in threes: MiddleRight is 5, giving column
  // 2 and row 1. Reordering the enum would break this.
  int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  // The upper edge of the first line, with y up: a block of 40 centred in a rectangle of 100
  // starts at 70, leaving 30 on either side.
  float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f : rect.y + blockHeight;

  // Glyph quads once; effects repeat them offset in the effect colour, underneath.
  struct Quad {
    Vector2 min, max, uvMin, uvMax;
  };
  std::vector<Quad> quads;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    float width = line.width * unit;
    float pen = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
    // Whole pixels keep glyph edges sharp.
    pen = std::round(pen * ppu) * unit;
    float lineTop = std::round((top - li * lineStep) * ppu) * unit;
    uint32_t previous = 0;
    for (size_t i = line.begin; i < line.end;) {
      uint32_t cp = NextCodepoint(text_, i);
      pen += FontAtlas::Kerning(previous, cp, p.pixelSize, p.bold) * unit;
      previous = cp;
      GlyphInfo g;
      // A missing glyph is replaced by a question mark; if that is missing too, the character is
      // skipped without its advance.
      if (!FontAtlas::Glyph(cp, p.pixelSize, p.bold, g) && !FontAtlas::Glyph('?', p.pixelSize, p.bold, g)) continue;
      // Glyphs without an image draw no quad but still move the pen.
      if (g.width > 0 && g.height > 0) {
        Vector2 min{pen + g.offsetX * unit, lineTop - g.height * unit};
        Vector2 max{min.x + g.width * unit, lineTop};
        // The v coordinates are swapped because v = 0 is the top row while the quad's min corner
        // is at the bottom.
        quads.push_back({min, max, {g.uv.x, g.uv.yMax()}, {g.uv.xMax(), g.uv.y}});
      }
      pen += g.advance * unit;
    }
  }
  auto emit = [&](Vector2 offset, const Color& c) {
    for (const Quad& q : quads) mesh.AddRect(q.min + offset, q.max + offset, q.uvMin, q.uvMax, c);
  };
  if (effect_ == TextEffect::Shadow) {
    emit(effectDistance_, effectColor_);
  } else if (effect_ == TextEffect::Outline) {
    float dx = effectDistance_.x, dy = std::abs(effectDistance_.y);
    // Eight copies, at the corners and sides, surround each glyph, so outlined text costs nine
    // quads per glyph against two for a shadow.
    for (Vector2 o : {Vector2(-dx, -dy), Vector2(dx, -dy), Vector2(-dx, dy), Vector2(dx, dy), Vector2(0, dy),
                      Vector2(0, -dy), Vector2(dx, 0), Vector2(-dx, 0)})
      emit(o, effectColor_);
  }
  // Must come last, since quads added later are drawn over the effect copies.
  emit({0, 0}, color());
}

}  // namespace hl
