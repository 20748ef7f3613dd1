#include "game/core/profile/skin_theme_colours.h"

#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"

namespace hl {

namespace {

constexpr const char* kTable = "PlayerSkinTextures/themes";

struct Known {
  std::vector<std::string> roots;  // the asset sources these were found in
  bool tableRead = false;
  std::shared_ptr<const AssetSource> tableSource;
  std::map<int, Color> baked;   // from the table
  std::map<int, Color> themes;  // every skin asked about so far
};

Known& TheKnown() {
  static Known known;
  return known;
}

// Reads the baker's table; a malformed one is reported and left out whole.
void ReadTable(Known& k) {
  k.tableRead = true;
  if (!Resources::Find(kTable, {".json"})) return;  // no table: every skin is read at its pixel
  std::string error;
  std::string file;
  std::shared_ptr<const AssetSource> source;
  auto json = Resources::LoadJson(kTable, &error, &file, &source);
  if (!json) {
    Log::Error(std::string(kTable) + ": " + error);
    return;
  }
  const std::string name = file.empty() ? std::string(kTable) : file;
  if (!json->is_object()) {
    Log::Error(name + ": expected an object of skin ids, each with its theme colour as [r, g, b, a] from 0 to 255");
    return;
  }
  std::map<int, Color> baked;
  for (const auto& [key, value] : json->items()) {
    size_t used = 0;
    int id = 0;
    try {
      id = std::stoi(key, &used);
    } catch (...) {
      used = 0;
    }
    bool fine = used == key.size() && value.is_array() && value.size() == 4;
    for (size_t i = 0; fine && i < 4; ++i)
      fine = value[i].is_number_integer() && value[i].get<int>() >= 0 && value[i].get<int>() <= 255;
    if (!fine) {
      Log::Error(name + ": " + key + ": expected a skin id with its theme colour as [r, g, b, a], each 0 to 255");
      return;
    }
    // The same division as reading the decoded pixel.
    baked[id] = Color(value[0].get<int>() / 255.0f, value[1].get<int>() / 255.0f, value[2].get<int>() / 255.0f,
                      value[3].get<int>() / 255.0f);
  }
  k.baked = std::move(baked);
  k.tableSource = source;
}

}  // namespace

Color SkinThemeColour(int skinId, const Texture& texture) {
  Known& k = TheKnown();
  if (k.roots != Resources::Roots()) {
    k = Known{};
    k.roots = Resources::Roots();
  }
  if (auto it = k.themes.find(skinId); it != k.themes.end()) return it->second;
  if (!k.tableRead) ReadTable(k);
  Color theme;
  auto baked = k.baked.find(skinId);
  auto picture = Resources::Find("PlayerSkinTextures/" + std::to_string(skinId), {".png"});
  // The table speaks for the pictures beside it only, not for one a designer put in front.
  if (baked != k.baked.end() && picture && k.tableSource && picture->source->path() == k.tableSource->path())
    theme = baked->second;
  else
    theme = texture.PeekPixel(texture.width() / 2, texture.height() / 2);
  return k.themes[skinId] = theme;
}

}  // namespace hl
