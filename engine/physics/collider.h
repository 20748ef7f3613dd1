#pragma once
// Collider: the shape an object touches others with. Contacts are found by PhysicsWorld::Step
// once a frame; when two colliders begin to touch, every component of each collider's object
// hears OnTriggerEnter (either collider is a trigger) or OnCollisionEnter, with the other
// collider. There is no dynamics: colliders follow their transforms, nothing pushes back.
//
// The shape is built from the fields (size, radius, mesh...) and the transform's lossy scale the
// next time the world syncs, and rebuilt whenever either changes. Only colliders whose transform
// or fields changed are synced: the fields are set through setters that say so, and a transform
// tells its colliders when it (or an ancestor) moves. Its Bullet objects exist from OnEnable to
// OnDisable; a template copy carries the fields only.
//
// Layers: a collider sits on one layer (a bit) and touches the layers of its mask; two colliders
// meet only when each one's layer is in the other's mask. The default layer and mask meet every
// collider. Colliders of one object never meet each other.
#include <cstdint>
#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class btCollisionShape;

namespace hl {

struct ColliderBody;
class PhysicsWorld;
struct PhysicsWorldAccess;

class Collider : public Component {
 public:
  // A trigger reports OnTriggerEnter instead of OnCollisionEnter (to both sides).
  bool isTrigger = false;

  // Offset of the shape's centre in the object's local space (scaled with the object).
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);

  static constexpr uint32_t kDefaultLayer = 1;
  static constexpr uint32_t kEveryLayer = ~0u;
  uint32_t layer() const { return layer_; }
  uint32_t touchMask() const { return touchMask_; }
  // `layer` is one bit; takes effect at once, also for pairs touching now.
  void SetLayer(uint32_t layer, uint32_t touchMask);

  // The object whose components hear this collider's contacts.
  GameObject& attachedObject() const { return gameObject(); }

  // World-space bounds of the shape as of the last sync (one whose placement waited, far from
  // anything it could touch, is placed first); false when it has none (disabled, or a mesh
  // collider without a mesh).
  bool GetWorldBounds(Vector3& min, Vector3& max) const;

  // For collider types: what a shape is built from; a change of key rebuilds it. The key holds its mesh, so that
  // no other mesh can take the same address while the key is kept.
  struct ShapeKey {
    float values[3] = {0, 0, 0};
    std::shared_ptr<const void> mesh;
    uint64_t meshVersion = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  static ShapeKey KeyOf(float a, float b = 0, float c = 0) {
    ShapeKey key;
    key.values[0] = a;
    key.values[1] = b;
    key.values[2] = c;
    return key;
  }

 protected:
  Collider();
  // Copies the fields, never the Bullet objects.
  Collider(const Collider& o);
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  // Field setters call this: the shape is brought in line at the next sync.
  void ShapeChanged();
  // Whether the shape's inputs can change without a setter (a mesh edited in place): such a
  // collider is looked at every sync.
  virtual bool ChecksEverySync() const { return false; }

  virtual ShapeKey CurrentShapeKey() const = 0;
  // The shape for a world scale (each component positive); null when there is nothing to
  // collide with.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  // Makes `shape` (built by BuildShape for the same fields) what BuildShape would build for a
  // new scale, in place, and says so; false when a new shape must be built. A shape pulsing in
  // size (a spring's punch) then costs no new shape and no fresh pairs in the broadphase.
  virtual bool ResizeShape(btCollisionShape& /*shape*/, const Vector3& /*scale*/) const { return false; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldAccess;
  std::unique_ptr<ColliderBody> body_;  // set while enabled in an active object
  Vector3 center_{0, 0, 0};
  uint32_t layer_ = kDefaultLayer;
  uint32_t touchMask_ = kEveryLayer;
};

// Gives a collider type the copy templates use.
template <class T>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneOf(static_cast<const T&>(*this)); }
};

}  // namespace hl
