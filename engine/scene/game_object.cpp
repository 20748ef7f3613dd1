/*
 * Builds, parents, wakes, searches and copies the trees of game objects. A detached tree runs no
 * hooks: adoption gives it a parent or a scene, and RefreshActive then compares the flags with the
 * current state and runs hooks down the tree where something changed. Copying first clones the
 * whole tree detached, then re-points its Refs, and only then adopts it. Hooks can call back into
 * this code at any point, so the state is written before a hook runs and read again after it.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace hl {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Children first, then components, so that nothing outlives what it points at.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = owned.get();
  if (parent) {
    parent->gameObject().AdoptChild(std::move(owned));
  } else {
    SceneManager::ActiveScene().AdoptRoot(std::move(owned));
  }
  return raw;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

// Looks at direct children only, inactive and destroy-queued ones included, and gives the first
// match.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Defined here because the header only forward-declares Component, while its search templates need
// this flag.
bool GameObject::IsDying(const Component& c) { return c.destroyed_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer must be set before Awake, which may already call gameObject() or
  // GetComponent. On an inactive object Awake is left to RefreshActive.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  treeAdditions_.fetch_add(1, std::memory_order_relaxed);
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, switched the object off, or switched it
    // off and on so that it is already enabled; hence each flag is read again.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_ && !raw->destroyed_) SceneManager::Enable(*raw);
  }
}

// No CloneContext is opened here, so Refs copied with the component keep their old targets.
Component* GameObject::AddComponentCopy(const Component& original) {
  auto c = original.Clone();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  treeAdditions_.fetch_add(1, std::memory_order_relaxed);
  // Scene and parent must be in place before RefreshActive, which derives the active state from
  // them and may run hooks that use them.
  raw->SetSceneRecursive(scene_);
  raw->NoteArrivalRecursive();
  raw->transform_.MarkDirty();
  raw->RefreshActive();
}

// Returns null when `child` is not a direct child. The released tree keeps its scene pointer and
// active state, and no hooks run here.
std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::NoteArrivalRecursive() {
  transform_.NoteArrival();
  for (auto& c : children_) c->NoteArrivalRecursive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  // A root counts as active only inside a scene, which is what keeps templates asleep. With an
  // inactive parent the result is false whatever activeSelf_ says, so SetActive(true) there only
  // records the flag.
  bool should = activeSelf_ && !destroyQueued_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
  if (should == activeInHierarchy_) return;
  activeInHierarchy_ = should;
  if (should) {
    treeAdditions_.fetch_add(1, std::memory_order_relaxed);
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && activeInHierarchy_ && !c->enableCalled_ && !c->destroyed_) SceneManager::Enable(*c);
    }
    // If a hook switched this object off, the nested call has already handled the children, so the
    // loop stops.
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->RefreshActive();
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enableCalled_) SceneManager::Disable(*c);
      // Applies to disabled components too, and coming after Disable it also stops a routine
      // started during it.
      c->StopAllCoroutines();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
  }
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  SceneManager::ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy_ && !o.destroyQueued_ && o.tag_ == tag) out.push_back(&o);
  });
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  SceneManager::ForEachLoadedObject([&](GameObject& o) {
    // The walk has no early exit, so `!found` keeps the first match from being overwritten.
    if (!found && o.activeInHierarchy_ && !o.destroyQueued_ && o.tag_ == tag) found = &o;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::ForEachLoadedObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy_ && !o.destroyQueued_ && o.name_ == name) found = &o;
  });
  return found;
}

// Copies `original` and its subtree as a detached tree, mapping every copied object.
GameObject* CopyTree(const GameObject& original, CloneContext& ctx) {
  // Fields are written directly, so no hook runs, and activeInHierarchy_ stays false. The caller
  // takes ownership of the returned pointer.
  auto* copy = new GameObject(original.name_);
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.localPosition_ = original.transform_.localPosition_;
  copy->transform_.localRotation_ = original.transform_.localRotation_;
  copy->transform_.localScale_ = original.transform_.localScale_;
  ctx.Map(&original, copy);
  ctx.Map(&original.transform_, &copy->transform_);
  for (auto& c : original.components_) {
    // Dying components are left out and not mapped, so a Ref to one is not re-pointed.
    if (c->destroyed_) continue;
    auto cc = c->Clone();
    cc->gameObject_ = copy;
    ctx.Map(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : original.children_) {
    if (ch->destroyQueued_) continue;
    std::unique_ptr<GameObject> childCopy(CopyTree(*ch, ctx));
    childCopy->parent_ = copy;
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

std::unique_ptr<GameObject> CopyAsTemplate(const GameObject& original) {
  CloneContext ctx;
  std::unique_ptr<GameObject> copy(CopyTree(original, ctx));
  // Waits for the whole tree, since a Ref may point at an object copied later than its holder.
  ctx.Resolve();
  return copy;
}

namespace {
// Puts a detached copy in place inactive, lets `place` set its placement, then wakes it.
template <class Place>
GameObject& Adopt(std::unique_ptr<GameObject> copy, Transform* parent, Place place) {
  GameObject* raw = copy.get();
  bool active = raw->activeSelf();
  // With the flag off, adoption wakes nothing. An active template goes true, false, adopted,
  // placed, true, so Awake already sees the final position; an inactive one stays asleep.
  raw->SetActive(false);
  if (parent)
    parent->gameObject().AdoptChild(std::move(copy));
  else
    SceneManager::ActiveScene().AdoptRoot(std::move(copy));
  place(raw->transform());
  raw->SetActive(active);
  return *raw;
}
}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  // Without `worldPositionStays` the copied local values apply under the new parent: local (1,0,0)
  // below an unrotated, unscaled parent at (5,0,0) lands at (6,0,0).
  Vector3 worldPos = original.transform().position();
  Quaternion worldRot = original.transform().rotation();
  return Adopt(CopyAsTemplate(original), parent, [&](Transform& t) {
    if (worldPositionStays) t.SetPositionAndRotation(worldPos, worldRot);
  });
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Adopt(CopyAsTemplate(original), parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

// Only queues the object, so it stays valid for the rest of the calling code; null is ignored.
void Destroy(GameObject* object, float delay) {
  if (object) SceneManager::QueueDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) SceneManager::QueueDestroy(component, delay);
}

}  // namespace hl
