/*
 * Holds one process-wide table of named sprites and turns JSON sprite tables into its entries.
 * Loading resolves the table and its texture, checks each entry and stores the good ones through
 * Add. Lookups try the table first and load the default atlas only on a miss, at most once until
 * the default is set again or everything is reset. Sprites are handed out as shared pointers to
 * const, so a caller's sprite outlives its table entry.
 */
#include "engine/ui/ui_sprites.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace hl {
namespace {

struct State {
  // The transparent comparator lets a string_view be looked up without building a std::string.
  std::map<std::string, UiSpritePtr, std::less<>> sprites;
  std::set<std::string, std::less<>> reported;
  bool defaultTried = false;
  std::string defaultAtlas = UiSprites::kDefaultAtlas;
};

State& S() {
  static State s;
  return s;
}

// Demands exactly `count` numbers. `out` is filled as elements are read, so it may be partly
// written when this returns false.
bool ReadNumbers(const nlohmann::json& j, size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

Vector2 UiSprite::Uv(Vector2 p) const {
  float w = texture ? static_cast<float>(texture->width()) : 1;
  float h = texture ? static_cast<float>(texture->height()) : 1;
  return {(rect.x + p.x * rect.width) / w, (rect.y + (1 - p.y) * rect.height) / h};
}

UiSpritePtr UiSprites::Find(std::string_view name) {
  State& s = S();
  if (name.empty()) return nullptr;
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
  if (!s.defaultTried) {
    // Set before loading, so an atlas that fails to load is not retried on every lookup.
    s.defaultTried = true;
    if (!s.defaultAtlas.empty()) LoadAtlas(s.defaultAtlas);
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
  }
  if (s.reported.insert(std::string(name)).second)
    Log::Warning("UI sprite \"" + std::string(name) + "\" is not in the UI atlas; drawn as a plain rectangle");
  return nullptr;
}

UiSpritePtr UiSprites::Plain() {
  State& s = S();
  if (!s.defaultTried) {
    s.defaultTried = true;
    if (!s.defaultAtlas.empty()) LoadAtlas(s.defaultAtlas);
  }
  auto it = s.sprites.find("White");
  return it == s.sprites.end() ? nullptr : it->second;
}

// Sprites already in the table stay; the new atlas is loaded by the next lookup that needs it.
void UiSprites::SetDefaultAtlas(std::string resourcePath) {
  S().defaultAtlas = std::move(resourcePath);
  S().defaultTried = false;
}

bool UiSprites::LoadAtlas(std::string_view resourcePath) {
  std::string error;
  std::string file;
  auto json = Resources::LoadJson(resourcePath, &error, &file);
  if (!json) {
    Log::Error("UI atlas " + std::string(resourcePath) + ": " + error);
    return false;
  }
  std::string name = file.empty() ? std::string(resourcePath) : file;
  // Without a "texture" field, the picture shares the table's own resource path.
  std::string texturePath(resourcePath);
  if (json->is_object() && json->contains("texture")) {
    if (!(*json)["texture"].is_string()) {
      Log::Error(name + ": texture: expected the atlas picture's resource path");
      return false;
    }
    texturePath = (*json)["texture"].get<std::string>();
  }
  TexturePtr texture = Resources::Load<Texture>(texturePath);
  if (!texture) return false;
  // Clamping stops edge samples wrapping to the opposite side; mipmaps would blend neighbouring
  // sprites together.
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->mipmaps = false;
  return ReadTable(*json, name, texture);
}

// A false result can still leave sprites added: faulty entries are skipped and the rest kept.
bool UiSprites::ReadTable(const nlohmann::json& json, const std::string& file, const TexturePtr& texture) {
  if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    Log::Error(file + ": sprites: expected an array of { \"name\", \"rect\": [x, y, w, h] }");
    return false;
  }
  bool ok = true;
  size_t index = 0;
  for (const auto& entry : json["sprites"]) {
    std::string where = file + ": sprites[" + std::to_string(index++) + "]";
    float rect[4], border[4] = {0, 0, 0, 0};
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Log::Error(where + ".name: expected the sprite's name");
      ok = false;
      continue;
    }
    if (!entry.contains("rect") || !ReadNumbers(entry["rect"], 4, rect) || rect[2] <= 0 || rect[3] <= 0) {
      Log::Error(where + ".rect: expected [x, y, width, height] in atlas pixels");
      ok = false;
      continue;
    }
    if (entry.contains("border") && !ReadNumbers(entry["border"], 4, border)) {
      Log::Error(where + ".border: expected [left, bottom, right, top] in pixels");
      // No `continue` here: a bad border fails the result, but the sprite is still added.
      ok = false;
    }
    UiSprite s;
    s.name = entry["name"].get<std::string>();
    s.texture = texture;
    s.rect = {rect[0], rect[1], rect[2], rect[3]};
    s.border = {border[0], border[1], border[2], border[3]};
    Add(std::move(s));
  }
  return ok;
}

// A duplicate name replaces the earlier sprite. The key is copied first because `sprite` is moved
// from below.
void UiSprites::Add(UiSprite sprite) {
  std::string name = sprite.name;
  S().sprites[name] = std::make_shared<const UiSprite>(std::move(sprite));
}

void UiSprites::Reset() {
  S().sprites.clear();
  S().reported.clear();
  S().defaultTried = false;
  S().defaultAtlas = kDefaultAtlas;
}

}  // namespace hl
