/*
 * Turns the JSON value of a material field into a Material and collects what was wrong with it. A
 * string goes to the installed material loader; an object is read key by key onto a default
 * material, with its texture path going to the texture loader. Both loaders sit in process-wide
 * slots, so they must be installed before data that names paths is read.
 */
#include "engine/render/materials/material_data.h"

#include <nlohmann/json.hpp>

namespace hl {
namespace {

// A function-local static is built on first use, so a loader can be installed even during another
// file's static initialisation. It starts as an empty function.
TextureLoader& Textures() {
  static TextureLoader loader;
  return loader;
}
MaterialLoader& Materials() {
  static MaterialLoader loader;
  return loader;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    auto c = Color::ParseHtml(j.get<std::string>());
    if (c) out = *c;
    return c.has_value();
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1 for the three-number form: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Numbers are
    // not clamped here.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      // Leaves before out is written, so a bad element cannot leave a half-read colour.
      if (!j[i].is_number()) return false;
      v[i] = j[i].get<float>();
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
  }
  return false;
}

bool ReadVec2(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

std::string ShaderNames() {
  std::string names = "one of";
  for (const Shader* s : Shader::All()) names += " \"" + s->name() + "\"";
  return names;
}

}  // namespace

void SetTextureLoader(TextureLoader loader) { Textures() = std::move(loader); }
void SetMaterialLoader(MaterialLoader loader) { Materials() = std::move(loader); }
bool HasTextureLoader() { return static_cast<bool>(Textures()); }
bool HasMaterialLoader() { return static_cast<bool>(Materials()); }

TexturePtr LoadTextureByPath(const std::string& resourcePath) {
  // Calling an empty std::function would throw, hence the test first.
  return Textures() ? Textures()(resourcePath) : nullptr;
}
MaterialPtr LoadMaterialByPath(const std::string& resourcePath) {
  return Materials() ? Materials()(resourcePath) : nullptr;
}

MaterialPtr MaterialFromJson(const nlohmann::json& value, std::vector<MaterialProblem>& problems) {
  if (value.is_string()) {
    std::string path = value.get<std::string>();
    // Told apart from a path the loader cannot find, because here no path could work and the
    // message suggests the inline form instead.
    if (!Materials()) {
      problems.push_back({"", "an inline material { \"shader\": ..., \"color\": ... } (no material loader for \"" +
                                  path + "\")"});
      return nullptr;
    }
    MaterialPtr m = Materials()(path);
    if (!m) problems.push_back({"", "the path of an existing material, not \"" + path + "\""});
    return m;
  }
  if (!value.is_object()) {
    problems.push_back({"", "a material path or an object { \"shader\": ..., \"color\": ..., \"texture\": ... }"});
    return nullptr;
  }

  auto m = std::make_shared<Material>();
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "shader") {
      // A non-string and an unknown name both end as null and give one problem; SetShader is then
      // skipped, so the default shader stays.
      const Shader* s = v.is_string() ? Shader::Find(v.get<std::string>()) : nullptr;
      if (s) m->SetShader(s);
      else problems.push_back({key, ShaderNames()});
    } else if (key == "color") {
      Color c;
      if (ReadColor(v, c)) m->SetColor(c);
      else problems.push_back({key, "a colour \"#RRGGBB\" or [r, g, b(, a)]"});
    } else if (key == "texture") {
      if (!v.is_string()) {
        problems.push_back({key, "a texture path"});
        continue;
      }
      std::string path = v.get<std::string>();
      // Null covers both a missing loader and an unknown path, and both are reported the same way.
      TexturePtr t = LoadTextureByPath(path);
      if (t) m->SetMainTexture(t);
      else problems.push_back({key, "the path of an existing texture, not \"" + path + "\""});
    } else if (key == "tiling" || key == "offset") {
      Vector2 p;
      if (!ReadVec2(v, p)) problems.push_back({key, "[x, y]"});
      else if (key == "tiling") m->SetMainTextureScale(p);
      else m->SetMainTextureOffset(p);
    } else if (key == "floats") {
      if (!v.is_object()) {
        problems.push_back({key, "an object of named numbers"});
        continue;
      }
      for (auto f = v.begin(); f != v.end(); ++f) {
        // Entries are judged one by one, so good floats are kept beside bad ones. A string under
        // "_Glossiness" is reported as "floats._Glossiness".
        if (f.value().is_number()) m->SetFloat(f.key(), f.value().get<float>());
        else problems.push_back({key + "." + f.key(), "a number"});
      }
    } else if (key == "name") {
      if (v.is_string()) m->name = v.get<std::string>();
      else problems.push_back({key, "a string"});
    } else {
      // An unknown key is reported, yet the material is still returned.
      problems.push_back({key, "one of \"shader\", \"color\", \"texture\", \"tiling\", \"offset\", \"floats\", \"name\""});
    }
  }
  return m;
}

}  // namespace hl
