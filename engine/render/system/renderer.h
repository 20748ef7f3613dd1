#pragma once
// Renderer: the base of everything the render system draws (mesh renderers, trails, particle
// systems, water). While enabled on an active object it is registered with the RenderSystem,
// which asks it each frame to record its draws; nothing walks the scene.
//
// `sharedMaterial` may be shared by many renderers. material() gives this renderer its own copy
// on first access (later accesses return the same copy), so changing it touches nobody else.
// A template copy of a renderer shares the material it had and makes its own copy on first
// material() access again.
#include <memory>

#include "engine/render/materials/material.h"
#include "engine/render/queue/render_queue.h"
#include "engine/scene/component.h"

namespace hl {

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& o);
  ~Renderer() override;

  MaterialPtr sharedMaterial;
  // Transparent draws of equal sortingOrder go back to front; a higher order draws later.
  int sortingOrder = 0;

  // This renderer's own instance of its material (made from sharedMaterial on first access; a
  // fresh default one when there is none).
  const MaterialPtr& material();
  // Whether it is registered for drawing (enabled on an active object).
  bool isRegistered() const { return slot_ >= 0; }

 protected:
  // Hooks for subclasses (the base keeps OnEnable/OnDisable for registration).
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}
  // Records this frame's draws for one camera.
  virtual void Record(RenderQueue& queue, const RenderView& view) = 0;
  // The material drawn when none is set.
  virtual MaterialPtr DefaultMaterial() const { return std::make_shared<Material>(); }

 private:
  friend class RenderSystem;
  void OnEnable() final;
  void OnDisable() final;
  std::weak_ptr<Material> own_;  // the instance material() made, if any
  int slot_ = -1;                  // index in the render system's list
};

// Gives a renderer type its template copy (what Behaviour<T> gives other components).
template <class T>
class RendererBehaviour : public Renderer {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneOf(static_cast<const T&>(*this)); }
};

}  // namespace hl
