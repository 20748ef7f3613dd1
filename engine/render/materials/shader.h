#pragma once
// Shader: one of the built-in looks, found by name. The CPU side says how it is drawn (queue,
// blending, lighting, culling); the GL backend compiles its GLSL ES 3.00 program on first use.
//
//   "Standard"           lit: one directional light + ambient; "_MainTex" × "_Color"
//   "Unlit/Color"        "_Color" only
//   "Unlit/Texture"      "_MainTex" only
//   "Custom/Water"       "_Color" with gently moving waves and shimmer
//   "Particles/Additive" "_MainTex" × "_Color" × vertex colour, added onto the scene
//   "Particles/Alpha"    "_MainTex" × "_Color" × vertex colour, alpha-blended
//   "UI/Default"         "_MainTex" × vertex colour, alpha-blended, no depth (the overlay)
#include <string>
#include <string_view>
#include <vector>

namespace hl {

enum class BlendMode { Opaque, Alpha, Additive };

class Shader {
 public:
  // Null for an unknown name.
  static const Shader* Find(std::string_view name);
  // "Standard": what a material gets when it names no shader.
  static const Shader& Default();
  static const std::vector<const Shader*>& All();

  const std::string& name() const { return name_; }
  BlendMode blend() const { return blend_; }
  bool transparent() const { return blend_ != BlendMode::Opaque; }
  bool lit() const { return lit_; }
  bool doubleSided() const { return doubleSided_; }
  bool depthTest() const { return depthTest_; }
  // Stable small number: opaque draws are grouped by it.
  int sortIndex() const { return sortIndex_; }
  const char* vertexSource() const { return vertex_; }
  const char* fragmentSource() const { return fragment_; }
  // Draws of one mesh with one material may share a call, each with its own placement.
  bool instanced() const;

  Shader(std::string name, int sortIndex, BlendMode blend, bool lit, bool doubleSided, bool depthTest,
         const char* vertex, const char* fragment)
      : name_(std::move(name)), sortIndex_(sortIndex), blend_(blend), lit_(lit), doubleSided_(doubleSided),
        depthTest_(depthTest), vertex_(vertex), fragment_(fragment) {}

 private:
  std::string name_;
  int sortIndex_;
  BlendMode blend_;
  bool lit_;
  bool doubleSided_;
  bool depthTest_;
  const char* vertex_;
  const char* fragment_;
};

// GLSL sources of the built-in shaders (shader_sources.cpp).
namespace ShaderSources {
extern const char* const kMeshVertex;
extern const char* const kWaterVertex;
extern const char* const kStandardFragment;
extern const char* const kUnlitColorFragment;
extern const char* const kUnlitTextureFragment;
extern const char* const kWaterFragment;
extern const char* const kParticleFragment;
extern const char* const kUiFragment;
}  // namespace ShaderSources

}  // namespace hl
