/*
 * Keeps the fixed table of built-in shaders, built on the first call that needs it, and answers
 * every lookup with pointers to those same static objects, so they can be compared by address.
 */
#include "engine/render/materials/shader.h"

namespace hl {
namespace {
using namespace ShaderSources;

const std::vector<const Shader*>& Registry() {
  static const Shader standard("Standard", 0, BlendMode::Opaque, true, false, true, kMeshVertex, kStandardFragment);
  static const Shader unlitColor("Unlit/Color", 1, BlendMode::Opaque, false, false, true, kMeshVertex, kUnlitColorFragment);
  static const Shader unlitTexture("Unlit/Texture", 2, BlendMode::Opaque, false, false, true, kMeshVertex,
                                   kUnlitTextureFragment);
  static const Shader water("Custom/Water", 3, BlendMode::Opaque, true, true, true, kWaterVertex, kWaterFragment);
  static const Shader additive("Particles/Additive", 4, BlendMode::Additive, false, true, true, kMeshVertex,
                               kParticleFragment);
  static const Shader alpha("Particles/Alpha", 5, BlendMode::Alpha, false, true, true, kMeshVertex, kParticleFragment);
  static const Shader ui("UI/Default", 6, BlendMode::Alpha, false, true, false, kMeshVertex, kUiFragment);
  // The order matters: Default() takes the first entry, so Standard has to stay in front.
  static const std::vector<const Shader*> all{&standard, &unlitColor, &unlitTexture, &water, &additive, &alpha, &ui};
  return all;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader* s : Registry())
    if (s->name() == name) return s;
  return nullptr;
}

const Shader& Shader::Default() { return *Registry().front(); }

const std::vector<const Shader*>& Shader::All() { return Registry(); }

// Compares the pointer, not the text: the mesh vertex stage indexes uModel by gl_InstanceID, while
// the water stage has a single uModel and so gives false.
bool Shader::instanced() const { return vertex_ == ShaderSources::kMeshVertex; }

}  // namespace hl
