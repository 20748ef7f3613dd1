/*
 * Turns a sprite and a fill setting into quads. Setters only record a change and mark the widget
 * dirty; the sprite name is resolved on first need by sprite(), which both mainTexture() and
 * PopulateMesh() go through, so texture and UVs come from the same sprite. PopulateMesh() then
 * picks one of three shapes: a single quad, a nine-slice grid, or a partial fill. Positions are in
 * the widget's own space with the pivot at the origin, and UVs are worked out as 0..1 of the
 * sprite before being mapped into its texture.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace hl {

void Image::SetSprite(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  sprite_.reset();
  // The lookup waits for sprite(), so setting several names in a row costs one search at most.
  looked_ = false;
  SetVerticesDirty();
}

void Image::SetSprite(UiSpritePtr sprite) {
  // A sprite of its own (a picture made at run time, such as an ad's image); no name to look up.
  spriteName_ = sprite ? sprite->name : std::string();
  sprite_ = std::move(sprite);
  // Set even for a null sprite: sprite() then returns null instead of falling back to the plain
  // one.
  looked_ = true;
  SetVerticesDirty();
}

UiSpritePtr Image::sprite() const {
  if (!looked_) {
    // Set before the lookup, so whatever it returns is kept and the name is not searched again
    // until SetSprite.
    looked_ = true;
    sprite_ = spriteName_.empty() ? UiSprites::Plain() : UiSprites::Find(spriteName_);
  }
  return sprite_;
}

// The stored value is compared after adjustment, so SetFillAmount(1.5) on a full image rebuilds
// nothing. A multiplier of zero or less becomes 1, which keeps the border divisions in
// PopulateSliced valid.
#define HL_IMAGE_SETTER(Name, field, value) \
  void Image::Name(decltype(field) v) {     \
    if (field == (value)) return;           \
    field = (value);                        \
    SetVerticesDirty();                     \
  }
HL_IMAGE_SETTER(SetType, type_, v)
HL_IMAGE_SETTER(SetFillMethod, fillMethod_, v)
HL_IMAGE_SETTER(SetFillOrigin, fillOrigin_, v)
HL_IMAGE_SETTER(SetFillClockwise, fillClockwise_, v)
HL_IMAGE_SETTER(SetFillAmount, fillAmount_, Math::Clamp01(v))
HL_IMAGE_SETTER(SetPreserveAspect, preserveAspect_, v)
HL_IMAGE_SETTER(SetPixelsPerUnitMultiplier, borderDivisor_, v > 0 ? v : 1.0f)
#undef HL_IMAGE_SETTER

TexturePtr Image::mainTexture() const {
  UiSpritePtr s = sprite();
  return s ? s->texture : nullptr;
}

namespace {

Vector2 UvAt(const UiSprite* s, Vector2 p) { return s ? s->Uv(p) : p; }

// The sprite's shape inside `rect`, shrunk along one axis and placed by the pivot.
LocalRect FitAspect(const LocalRect& rect, const UiSprite& s) {
  // Any of these being zero would divide by zero below.
  if (s.rect.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = s.rect.width / s.rect.height;
  LocalRect r = rect;
  // The origin is the pivot, so its share can be read back from the rectangle: x = -50 and width
  // 200 give 0.25. With a square sprite and height 100 the width becomes 100 and x becomes -25,
  // still a quarter in.
  float pivotX = -rect.x / rect.width, pivotY = -rect.y / rect.height;
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * pivotX;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * pivotY;
  }
  return r;
}

}  // namespace

void Image::PopulateMesh(UiMesh& mesh, const LocalRect& rectIn, float) {
  UiSpritePtr sp = sprite();
  const UiSprite* s = sp.get();
  LocalRect rect = rectIn;
  // A sprite without a name, such as the plain one, has no shape worth keeping, and Sliced
  // stretches its middle instead.
  if (s && preserveAspect_ && !spriteName_.empty() && type_ != ImageType::Sliced) rect = FitAspect(rectIn, *s);
  if (type_ == ImageType::Sliced && s && s->hasBorder()) {
    PopulateSliced(mesh, rect, *s);
  } else if (type_ == ImageType::Filled) {
    PopulateFilled(mesh, rect, s);
  } else {
    mesh.AddRect(rect.min(), rect.max(), UvAt(s, {0, 0}), UvAt(s, {1, 1}), color());
  }
}

void Image::PopulateSliced(UiMesh& mesh, const LocalRect& rect, const UiSprite& s) {
  // Border widths in canvas units, shrunk together when the widget is smaller than they are.
  float left = s.border.x / borderDivisor_, bottom = s.border.y / borderDivisor_;
  float right = s.border.z / borderDivisor_, top = s.border.w / borderDivisor_;
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each; the middle column is then empty
  // and skipped. The second test avoids dividing by zero when there are no borders.
  if (left + right > rect.width && left + right > 0) {
    float f = rect.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float f = rect.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  // UVs use the sprite's full borders, not the divided or shrunk ones: the whole corner picture is
  // drawn, only smaller.
  const float us[4] = {0, s.border.x / s.rect.width, 1 - s.border.z / s.rect.width, 1};
  const float vs[4] = {0, s.border.y / s.rect.height, 1 - s.border.w / s.rect.height, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      mesh.AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, s.Uv({us[col], vs[row]}), s.Uv({us[col + 1], vs[row + 1]}),
                   color());
    }
}

void Image::PopulateFilled(UiMesh& mesh, const LocalRect& rect, const UiSprite* s) {
  float amount = fillAmount_;
  if (amount <= 0) return;
  if (fillMethod_ != FillMethod::Radial360) {
    // Keep the part of the rectangle (and of the sprite) nearest the origin side.
    Vector2 lo{0, 0}, hi{1, 1};
    int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    // Amount 0.25 keeps 0..0.25 for origin 0 and 0.75..1 for any other. The same lo and hi cut
    // both position and UV, so the sprite is cropped, not squeezed.
    if (fillOrigin_ == 0) hi[axis] = amount;
    else lo[axis] = 1 - amount;
    Vector2 min = rect.min() + lo * rect.size(), max = rect.min() + hi * rect.size();
    mesh.AddRect(min, max, UvAt(s, lo), UvAt(s, hi), color());
    return;
  }
  if (amount >= 1) {
    mesh.AddRect(rect.min(), rect.max(), UvAt(s, {0, 0}), UvAt(s, {1, 1}), color());
    return;
  }
  // A pie swept from the origin side around the centre. Angles are measured on the unit
  // square the rectangle maps to, so a quarter fill is always one quadrant.
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  float sweep = amount * 360 * (fillClockwise_ ? -1 : 1);
  float end = start + sweep;
  // The pie is cut at each corner of the square (45, 135 and so on) strictly between start and
  // end; otherwise a triangle's straight edge would slice the corner off. A clockwise quarter from
  // the bottom gives -90, -135, -180: two triangles.
  std::vector<float> angles{start};
  if (sweep > 0) {
    for (float a = 45 + 90 * (std::floor((start - 45) / 90) + 1); a < end; a += 90) angles.push_back(a);
  } else {
    for (float a = 45 + 90 * (std::ceil((start - 45) / 90) - 1); a > end; a -= 90) angles.push_back(a);
  }
  angles.push_back(end);
  auto onSquare = [](float degrees) {
    float r = degrees * Math::Deg2Rad;
    Vector2 d(std::cos(r), std::sin(r));
    // Dividing by the larger component pushes the point out to the edge: 45 degrees, about (0.71,
    // 0.71), becomes (1, 1). Sine and cosine are never both zero, so the divisor is not either.
    return d / std::max(std::abs(d.x), std::abs(d.y));  // on the square's edge, -1..1
  };
  Vector2 center = rect.center(), half = rect.size() * 0.5f;
  Vector2 c01{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = onSquare(angles[i]), b = onSquare(angles[i + 1]);
    // From -1..1 to the 0..1 of the sprite: (1, -1) becomes (1, 0), its bottom right.
    Vector2 a01 = (a + 1.0f) * 0.5f, b01 = (b + 1.0f) * 0.5f;
    mesh.AddTriangle(center, center + a * half, center + b * half, UvAt(s, c01), UvAt(s, a01), UvAt(s, b01), color());
  }
}

}  // namespace hl
