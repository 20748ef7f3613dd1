#pragma once
// Material: a shader and its named properties. "_Color" (white unless set) and "_MainTex" are the
// main ones every built-in shader reads. Materials are shared through MaterialPtr; copying one
// makes a new, independent instance (what a renderer's material() hands out).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/materials/shader.h"
#include "engine/render/materials/texture.h"

namespace hl {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  // A null shader means "Standard".
  explicit Material(const Shader* shader = nullptr);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  // A new material with the named shader; "Standard" (and a warning) for an unknown name.
  static MaterialPtr Create(std::string_view shaderName = "Standard");

  std::string name;

  const Shader& shader() const { return *shader_; }
  // A null shader (an unknown name through Shader::Find) is ignored with a warning.
  void SetShader(const Shader* shader);

  // "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  // "_MainTex".
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  // Tiling and offset of "_MainTex" in texture coordinates.
  Vector2 mainTextureScale() const { return mainTextureScale_; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureScale(Vector2 s) { mainTextureScale_ = s; }
  void SetMainTextureOffset(Vector2 o) { mainTextureOffset_ = o; }

  // Named properties. Reading one that was never set gives black, null or 0 ("_Color" starts white).
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr t);
  TexturePtr GetTexture(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Its place in the order materials were made (a copy is a new one): the draw order of opaque
  // draws follows it, so the same run draws the same picture wherever the heap put things.
  uint64_t serial() const { return serial_.value; }

 private:
  template <class T>
  using Props = std::vector<std::pair<std::string, T>>;
  struct Serial {
    uint64_t value = Next();
    Serial() = default;
    Serial(const Serial&) : value(Next()) {}
    Serial& operator=(const Serial&) { return *this; }
    static uint64_t Next();
  };

  const Shader* shader_;
  Props<Color> colors_;
  Props<TexturePtr> textures_;
  Props<float> floats_;
  Vector2 mainTextureScale_{1, 1};
  Vector2 mainTextureOffset_{0, 0};
  Serial serial_;
};

}  // namespace hl
