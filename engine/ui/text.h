#pragma once
// Text: a string drawn with the shared glyph atlas (engine/ui/font_atlas.h), placed in the
// widget's rectangle by `alignment`, wrapped at the rectangle's width unless the horizontal
// overflow says otherwise. Best fit picks the largest size from resizeTextMinSize to
// resizeTextMaxSize at which the text fits the rectangle. An outline (the glyphs drawn around
// in the effect colour) or a drop shadow keeps it readable on any background.
//
// Sizes are in canvas units; glyphs are rasterised at the screen's pixel size so they stay sharp.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace hl {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };
enum class TextEffect { None, Shadow, Outline };

class Text : public GraphicBehaviour<Text> {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view t);

  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);

  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return minSize_; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextSizes(int minSize, int maxSize);

  TextEffect effect() const { return effect_; }
  void SetEffect(TextEffect e);
  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c);
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d);

  // The size the text was last laid out at (best fit's pick, else fontSize).
  int usedFontSize() const { return usedSize_; }
  // Size of the text at fontSize on one line per paragraph (canvas units).
  Vector2 PreferredSize() const;
  // Whether the text at `size` fits a box of `box` canvas units (wrapping if set).
  bool Fits(int size, Vector2 box) const;

  TexturePtr mainTexture() const override;
  bool MeshStale() const override;
  bool SnapsToPixels() const override { return true; }

 protected:
  void PopulateMesh(UiMesh& mesh, const LocalRect& rect, float pixelsPerUnit) override;

 private:
  std::string text_;
  int fontSize_ = 32;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Overflow;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  TextEffect effect_ = TextEffect::None;
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  int usedSize_ = 32;
  uint64_t atlasGeneration_ = 0;
};

// Text layout with the glyph atlas's metrics, in pixels; shared by Text and the world-space
// text renderer.
struct TextLine {
  size_t begin = 0, end = 0;  // byte range in the text
  float width = 0;
};
struct TextLayoutParams {
  int pixelSize = 32;
  bool bold = false;
  float wrapWidth = 0;  // pixels; 0 = no wrapping
  float lineSpacing = 1;
};
void BreakLines(std::string_view text, const TextLayoutParams& p, std::vector<TextLine>& lines);
// Width and height in pixels of the broken text.
Vector2 MeasureLines(const std::vector<TextLine>& lines, const TextLayoutParams& p);
// Decodes one UTF-8 code point at `i`, advancing it (invalid bytes read as U+FFFD).
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace hl
