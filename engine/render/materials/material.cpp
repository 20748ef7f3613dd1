/*
 * Keeps a material's named colours, textures and floats in three separate lists of name and value
 * pairs. Setters and getters both go through FindProp, a linear search by name; SetProp overwrites
 * a match or appends a new pair. The constructor and SetShader together keep shader_ non-null,
 * which shader() relies on when it dereferences it.
 */
#include "engine/render/materials/material.h"

#include <algorithm>
#include <atomic>

#include "engine/base/log.h"

namespace hl {
namespace {
// The pointer aims into the vector, so it holds only until the next property is added to that
// list.
template <class T>
T* FindProp(std::vector<std::pair<std::string, T>>& props, std::string_view name) {
  for (auto& [n, v] : props)
    if (n == name) return &v;
  return nullptr;
}
template <class T>
const T* FindProp(const std::vector<std::pair<std::string, T>>& props, std::string_view name) {
  for (auto& [n, v] : props)
    if (n == name) return &v;
  return nullptr;
}
template <class T>
void SetProp(std::vector<std::pair<std::string, T>>& props, std::string_view name, T value) {
  if (T* p = FindProp(props, name))
    *p = std::move(value);
  else
    props.emplace_back(std::string(name), std::move(value));
}
}  // namespace

uint64_t Material::Serial::Next() {
  // Atomic, so materials made on different threads still get distinct numbers; the first is 1.
  static std::atomic<uint64_t> next{0};
  return ++next;
}

Material::Material(const Shader* shader) : shader_(shader ? shader : &Shader::Default()) {
  // Without this entry GetColor would fall back to black for "_Color".
  colors_.emplace_back("_Color", Color::White());
}

MaterialPtr Material::Create(std::string_view shaderName) {
  const Shader* s = Shader::Find(shaderName);
  if (!s) Log::Warning("Material: no shader named \"" + std::string(shaderName) + "\"; using \"Standard\"");
  return std::make_shared<Material>(s);
}

void Material::SetShader(const Shader* shader) {
  if (!shader) {
    Log::Warning("Material \"" + name + "\": ignored a missing shader; keeping \"" + shader_->name() + "\"");
    return;
  }
  shader_ = shader;
}

void Material::SetColor(std::string_view property, const Color& c) { SetProp(colors_, property, c); }
Color Material::GetColor(std::string_view property) const {
  const Color* c = FindProp(colors_, property);
  return c ? *c : Color::Black();
}
void Material::SetTexture(std::string_view property, TexturePtr t) { SetProp(textures_, property, std::move(t)); }
TexturePtr Material::GetTexture(std::string_view property) const {
  const TexturePtr* t = FindProp(textures_, property);
  return t ? *t : nullptr;
}
void Material::SetFloat(std::string_view property, float v) { SetProp(floats_, property, v); }
float Material::GetFloat(std::string_view property) const {
  const float* f = FindProp(floats_, property);
  return f ? *f : 0.0f;
}
bool Material::HasProperty(std::string_view property) const {
  // Tests for the entry, not its value: a texture set to null or a float set to 0 still counts.
  return FindProp(colors_, property) || FindProp(textures_, property) || FindProp(floats_, property);
}

}  // namespace hl
