#pragma once
// GameObject: a named, tagged node of a scene. It owns its transform, its components and its
// children. Objects are made in a scene (Create), copied from templates (Instantiate) or made
// as detached templates that never run.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace hl {

class Component;
class Scene;

class GameObject : public Object {
 public:
  // A new active object at the origin, under `parent` or as a root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A detached object: a template. It is never awake and never updated; Instantiate copies it.
  static std::unique_ptr<GameObject> CreateTemplate(std::string name);

  explicit GameObject(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    treeAdditions_.fetch_add(1, std::memory_order_relaxed);
  }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) {
    tag_ = std::move(tag);
    treeAdditions_.fetch_add(1, std::memory_order_relaxed);
  }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  GameObject* FindChild(std::string_view name) const;
  // Counts, over every object, what can make a search (GetComponentsInChildren, Find and the
  // like) find more than before: an object put under another or in a scene, turned active,
  // renamed, retagged, or given a component. While it stands still, such a search needs no
  // doing again.
  static uint64_t treeAdditions() { return treeAdditions_.load(std::memory_order_relaxed); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponentCopy(const Component& original);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(*c)) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(*c)) out.push_back(t);
  }
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    GetComponents(out);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  // Self first, then ancestors.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Scene-wide searches over the loaded scenes; only active objects are found.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* Find(std::string_view name);

  bool IsDestroyQueued() const { return destroyQueued_; }

  // Engine use: moves ownership of a detached tree under this object and wakes it if active.
  void AdoptChild(std::unique_ptr<GameObject> child);

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend GameObject* CopyTree(const GameObject&, CloneContext&);
  friend void DontDestroyOnLoad(GameObject*);

  static bool IsDying(const Component& c);
  void Attach(std::unique_ptr<Component> c);
  std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
  void SetSceneRecursive(Scene* scene);
  // A tree joining a scene counts as made now for drawing between steps (see TransformMoves).
  void NoteArrivalRecursive();
  // Brings activeInHierarchy in line with the flags, running the hooks for what changed.
  void RefreshActive();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  static inline std::atomic<uint64_t> treeAdditions_{0};  // templates are also built on loader threads
};

// Copies a template (or any object) with its children and components; the copy is placed
// under `parent` (world placement of the original kept when `worldPositionStays`) or as a root
// of the active scene, and becomes awake if active.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// A detached copy (a new template) of an object tree; it does not wake.
std::unique_ptr<GameObject> CopyAsTemplate(const GameObject& original);

// Destroys an object (with its children) or a component at the end of the frame, or after
// `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace hl
