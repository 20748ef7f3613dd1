/*
 * Ties a renderer's registration to its enabled state and gives it a private material on demand.
 */
#include "engine/render/system/renderer.h"

#include "engine/render/system/render_system.h"

namespace hl {

// slot_ stays -1, as a copied index would make Register skip the new renderer.
Renderer::Renderer(const Renderer& o) : Component(o), sharedMaterial(o.sharedMaterial), sortingOrder(o.sortingOrder) {}

Renderer::~Renderer() {
  if (slot_ >= 0) RenderSystem::Unregister(*this);
}

const MaterialPtr& Renderer::material() {
  if (!sharedMaterial) {
    sharedMaterial = DefaultMaterial();
    // Assigning another sharedMaterial breaks this match, so the next call copies again.
    own_ = sharedMaterial;
  } else if (own_.lock() != sharedMaterial) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
    own_ = sharedMaterial;
  }
  return sharedMaterial;
}

void Renderer::OnEnable() {
  RenderSystem::Register(*this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  RenderSystem::Unregister(*this);
  OnRendererDisable();
}

}  // namespace hl
