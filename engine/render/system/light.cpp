/*
 * Lists lights with the render system while they are enabled; main() takes the one registered
 * earliest, or null without any.
 */
#include "engine/render/system/light.h"

#include "engine/render/system/render_system.h"

namespace hl {

Light::~Light() { RenderSystem::Unregister(*this); }
void Light::OnEnable() { RenderSystem::Register(*this); }
void Light::OnDisable() { RenderSystem::Unregister(*this); }

Light* Light::main() {
  const auto& lights = RenderSystem::lights();
  return lights.empty() ? nullptr : lights.front();
}

}  // namespace hl
