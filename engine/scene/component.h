#pragma once
// Component: a behaviour attached to a GameObject. The scene calls its protected hooks;
// an override never has to call up.
//
// Lifecycle: Awake (first activation) -> OnEnable -> Start (before the first Update) ->
// Update / LateUpdate every frame -> OnDisable (object or parent deactivated, or disabled) ->
// OnDestroy (deferred to the end of the frame). Routines stop when the object is deactivated
// or destroyed; timed calls (Invoke) stop when it is destroyed or cancelled.
//
// Derive from Behaviour<T> to get the copy used by templates: the data fields of T's registered
// field list (engine/scene/field_copy.h), or a member-wise copy when T has none. Either way Refs
// into the copied tree are re-pointed at the copy.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/routines/routine.h"
#include "engine/scene/field_copy.h"
#include "engine/scene/object.h"

namespace hl {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  // A copy is of the same type, so it has the same per-frame hooks.
  Component(const Component& o)
      : Object(o), enabled_(o.enabled_), noUpdate_(o.noUpdate_), noLateUpdate_(o.noLateUpdate_) {}
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  void Invoke(std::string name, std::function<void()> fn, float delay);
  void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // The type's copy, for templates. Behaviour<T> provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;

 protected:
  // The template copy of `original`: a fresh T given T's registered data fields, or a
  // member-wise copy when T was registered without a list. Either keeps the enabled flag.
  template <class T>
  static std::unique_ptr<Component> CloneOf(const T& original) {
    if (const FieldCopy* copyFields = FindFieldCopy(typeid(T))) {
      auto copy = std::make_unique<T>();
      copy->CopyBaseFrom(original);
      (*copyFields)(original, *copy);
      return copy;
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(original);
    } else {
      auto copy = std::make_unique<T>();
      copy->CopyBaseFrom(original);
      return copy;
    }
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that the type has no per-frame work, so the scene stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts (engine/physics): `other` is the collider of the other object.
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // App focus and quit (engine/platform).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  void CopyBaseFrom(const Component& o) {
    enabled_ = o.enabled_;
    noUpdate_ = o.noUpdate_;
    noLateUpdate_ = o.noLateUpdate_;
  }

  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  friend class ComponentDispatch;
  friend GameObject* CopyTree(const GameObject&, CloneContext&);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool noUpdate_ = false;      // Update is the default: not called again
  bool noLateUpdate_ = false;  // LateUpdate is the default: not called again
  int updateSlot_ = -1;        // place in the scene's update list, or -1
  int lateUpdateSlot_ = -1;    // place in the scene's late-update list, or -1
};

template <class T>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneOf(static_cast<const T&>(*this)); }
};

// Lets engine systems (physics, app) call the protected hooks.
class ComponentDispatch {
 public:
  static void CollisionEnter(Component& c, Collider& other) { c.OnCollisionEnter(other); }
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void ApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
  static void ApplicationQuit(Component& c) { c.OnApplicationQuit(); }
};

}  // namespace hl

#include "engine/scene/game_object.h"

namespace hl {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace hl
