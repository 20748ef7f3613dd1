#pragma once
// Materials and textures named in data files. A material field is either a resource path of a
// material (resolved by the material loader the app installs) or an inline object:
//
//   { "shader": "Standard", "color": "#FFFFFF", "texture": "Textures/Road",
//     "tiling": [1, 20], "offset": [0, 0], "floats": { "_Glossiness": 0.2 } }
//
// Textures are resolved by the texture loader the app installs (resource path -> texture).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/materials/material.h"
#include "engine/render/materials/texture.h"

namespace hl {

using TextureLoader = std::function<TexturePtr(const std::string& resourcePath)>;
using MaterialLoader = std::function<MaterialPtr(const std::string& resourcePath)>;

void SetTextureLoader(TextureLoader loader);
void SetMaterialLoader(MaterialLoader loader);
bool HasTextureLoader();
bool HasMaterialLoader();
// Null when no loader is installed or the loader finds nothing.
TexturePtr LoadTextureByPath(const std::string& resourcePath);
MaterialPtr LoadMaterialByPath(const std::string& resourcePath);

// One problem in a material description: the sub-field ("color", "" for the value itself) and
// what was expected there.
struct MaterialProblem {
  std::string field;
  std::string expected;
};

// Reads a material field. Returns null only when no material can be made at all (wrong kind of
// value, unknown material path); a usable material with problems keeps the defaults of the
// faulty sub-fields. Every problem is listed.
MaterialPtr MaterialFromJson(const nlohmann::json& value, std::vector<MaterialProblem>& problems);

}  // namespace hl
