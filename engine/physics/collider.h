#pragma once
// Collider: the shape an object touches others with. Contacts are found by PhysicsWorld::Step
// once a frame; when two colliders begin to touch, every component of each collider's object
// hears OnTriggerEnter (either collider is a trigger) or OnCollisionEnter, with the other
// collider. There is no dynamics: colliders follow their transforms, nothing pushes back.
//
// The shape is built from the fields (size, radius, mesh...) and the transform's lossy scale the
// next time the world syncs, and rebuilt whenever either changes. Its Bullet objects exist from
// OnEnable to OnDisable; a template copy carries the fields only.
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
  Vector3 center{0, 0, 0};

  // The object whose components hear this collider's contacts.
  GameObject& attachedObject() const { return gameObject(); }

  // World-space bounds of the shape as of the last sync; false when it has none (disabled, or
  // a mesh collider without a mesh).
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

  virtual ShapeKey CurrentShapeKey() const = 0;
  // The shape for a world scale (each component positive); null when there is nothing to
  // collide with.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldAccess;
  std::unique_ptr<ColliderBody> body_;  // set while enabled in an active object
};

// Gives a collider type the copy templates use.
template <class T>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace hl
