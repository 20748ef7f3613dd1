#pragma once
// UiSprites: the UI's sprites by name, all on one atlas texture so that widgets using them batch
// into one draw call. The baker writes the atlas picture and its sprite table side by side
// (resource path "UI/Atlas": .png and .json):
//
//   { "texture": "UI/Atlas",
//     "sprites": [ { "name": "Button", "rect": [x, y, width, height], "border": [l, b, r, t] } ] }
//
// rect is in atlas pixels from the top-left; border (optional) is the nine-slice margin in
// pixels (left, bottom, right, top) that stays unstretched.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/math.h"
#include "engine/render/materials/rect.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct UiSprite {
  std::string name;
  TexturePtr texture;
  Rect rect;                    // atlas pixels, top-left origin
  Vector4 border{0, 0, 0, 0};   // left, bottom, right, top in pixels
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  Vector2 size() const { return rect.size(); }
  // Texture coordinate of a point given in 0..1 of the sprite (y up: 0 is the bottom edge).
  Vector2 Uv(Vector2 local01) const;
};
using UiSpritePtr = std::shared_ptr<const UiSprite>;

class UiSprites {
 public:
  static constexpr const char* kDefaultAtlas = "UI/Atlas";

  // The sprite called `name`; the default atlas is loaded the first time. Null (reported once
  // per name) when there is no such sprite.
  static UiSpritePtr Find(std::string_view name);
  // The atlas's plain white sprite ("White"), so that plain-colour images batch with the
  // sprites; null (silently) without one.
  static UiSpritePtr Plain();
  // Which sprite table Find loads the first time it is asked ("" for none: tests that add
  // their own sprites).
  static void SetDefaultAtlas(std::string resourcePath);
  // Loads a sprite table (and its texture) by resource path, adding its sprites. False, with one
  // message naming the file and field, when the table is unusable.
  static bool LoadAtlas(std::string_view resourcePath);
  // Reads a table already parsed; `file` names it in messages. Sprites are added on `texture`.
  static bool ReadTable(const nlohmann::json& table, const std::string& file, const TexturePtr& texture);
  static void Add(UiSprite sprite);
  // Forgets every sprite (tests; the default atlas loads again on the next Find).
  static void Reset();
};

}  // namespace hl
