/*
 * Computes and caches world placement from local placement, re-parents objects, and logs what
 * moved in a round. A setter first calls NoteMove, which records the old pose in the thread's open
 * log, then writes the local values, then calls MarkDirty, which tells watchers and flags the
 * whole subtree. Nothing is recomputed at that point: the next world read pulls matrices down from
 * the root through UpdateWorld. The tree links live in GameObject, so parent and child lookups go
 * through owner_, which must be set before they are used.
 */
#include "engine/scene/transform.h"

#include <atomic>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace hl {

namespace {
// Rounds are numbered across every log, so a transform noted in one log's round never reads as
// noted in another's.
uint32_t NextRound() {
  static std::atomic<uint32_t> next{1};
  uint32_t r = next.fetch_add(1, std::memory_order_relaxed);
  // 0 is skipped when the counter wraps, because a transform that was never noted carries epoch 0.
  return r != 0 ? r : next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

thread_local TransformMoves* TransformMoves::current_ = nullptr;

void TransformMoves::Open() {
  // Opening a log that is already open keeps its round and its notes.
  if (current_ == this) return;
  current_ = this;
  BeginRound();
}

void TransformMoves::Close() {
  // A log that was replaced by a later Open must not switch off its successor.
  if (current_ == this) current_ = nullptr;
  noted_.clear();
}

void TransformMoves::BeginRound() {
  noted_.clear();
  // A new number makes the stamp on every transform stale at once, with no need to visit them.
  epoch_ = NextRound();
}

void TransformMoves::Note(Transform& t) {
  // The stamp makes NoteMove skip later changes this round, so the entry keeps the pose from
  // before the first one.
  t.movesEpoch_ = epoch_;
  t.movesSlot_ = static_cast<uint32_t>(noted_.size());
  noted_.push_back({&t, t.parent(), t.localPose()});
}

Transform::Transform(GameObject* owner) : owner_(owner) { NoteArrival(); }

Transform::Transform(const Transform& o)
    : Object(o), owner_(nullptr), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
      localScale_(o.localScale_) {
  // The copy has no owner, watchers or change counts yet; stamping it here keeps its setup from
  // being logged as movement.
  NoteArrival();
}

Transform::~Transform() {
  // The entry is nulled rather than erased, since erasing would shift the slots other transforms
  // remember.
  TransformMoves* m = TransformMoves::current_;
  if (m && movesEpoch_ == m->epoch_ && movesSlot_ < m->noted_.size() && m->noted_[movesSlot_].transform == this)
    m->noted_[movesSlot_].transform = nullptr;
}

void Transform::NoteArrival() {
  // One noted this round keeps its note (and its slot, which its destruction clears).
  if (TransformMoves* m = TransformMoves::current_; m && movesEpoch_ != m->epoch_) {
    movesEpoch_ = m->epoch_;
    // Past the end of any log, so the destructor finds no entry to clear.
    movesSlot_ = UINT32_MAX;
  }
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Transform* Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return t;
}

size_t Transform::childCount() const { return owner_->children_.size(); }
// No bounds check: index must be below childCount().
Transform* Transform::GetChild(size_t index) const { return &owner_->children_[index]->transform_; }

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    // For "a/b" the first pass looks up "a" and leaves "b"; the second finds no slash, looks up
    // "b" and leaves nothing. An empty path returns this transform.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    GameObject* next = t->owner_->FindChild(part);
    if (!next) return nullptr;
    t = &next->transform_;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// True for the transform itself as well.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::AddWatcher(TransformWatcher& w) {
  if (w.watched_ == this) return;
  if (w.watched_) w.watched_->RemoveWatcher(w);
  w.watched_ = this;
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
}

void Transform::RemoveWatcher(TransformWatcher& w) {
  if (w.watched_ != this) return;
  // `link` addresses the pointer that leads to each node, so the head and later nodes unlink the
  // same way.
  for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
    if (*link == &w) {
      *link = w.nextWatcher_;
      break;
    }
  w.watched_ = nullptr;
  w.nextWatcher_ = nullptr;
}

void Transform::MarkDirty(bool scaleMayChange) {
  ++changes_;
  if (scaleMayChange) ++scaleChanges_;
  // Runs before the dirty flags are set and reads nextWatcher_ after the call, so a callback must
  // neither read world placement nor remove its watcher here.
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
  // Children already dirty still count the change.
  dirty_ = true;
  inverseDirty_ = true;
  for (auto& c : owner_->children_) c->transform_.MarkDirty(scaleMayChange);
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4 local = Math::TRS(localPosition_, localRotation_, localScale_);
  if (Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    // Rotation is multiplied separately because it can't be read cleanly from a matrix that
    // includes scale; normalizing stops rounding drift down deep chains.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

void Transform::SetLocalPose(const Pose& pose) {
  NoteMove();
  // Compared before the overwrite, so scaleChangeCount() rises only when the scale really differs.
  const bool scaled = pose.scale != localScale_;
  localPosition_ = pose.position;
  localRotation_ = pose.rotation;
  localScale_ = pose.scale;
  MarkDirty(scaled);
}

void Transform::SetLocalPosition(const Vector3& p) {
  NoteMove();
  localPosition_ = p;
  MarkDirty(false);
}
void Transform::SetLocalRotation(const Quaternion& q) {
  NoteMove();
  localRotation_ = glm::normalize(q);
  MarkDirty(false);
}
void Transform::SetLocalScale(const Vector3& s) {
  NoteMove();
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return Vector3(world_[3]);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// Multiplies axis by axis and ignores rotations in between: 3 under a parent of 2 gives 6.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  if (Transform* par = parent())
    SetLocalPosition(par->InverseTransformPoint(p));
  else
    SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so local is inverse(parent) * world.
  if (Transform* par = parent())
    SetLocalRotation(glm::inverse(par->rotation()) * q);
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // As SetPosition then SetRotation, telling watchers and children once.
  NoteMove();
  if (Transform* par = parent()) {
    localPosition_ = par->InverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(par->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  MarkDirty(false);
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  Quaternion r = Math::AngleAxis(degrees, axis);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion r = Math::Euler(eulers);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // Only rotation is applied to delta, so its length is in world units whatever the scale.
  if (relativeTo == Space::Self)
    SetPosition(position() + TransformDirection(delta));
  else
    SetPosition(position() + delta);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // A point this close gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(Math::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }

Vector3 Transform::PointInWorld(const Vector3& p) const {
  if (!dirty_) return Vector3(world_ * Vector4(p, 1));
  // Scale, then rotate, then translate, the same order as the TRS matrix; dirty_ stays set.
  const Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
  if (Transform* par = parent()) return Vector3(par->localToWorldMatrix() * Vector4(local, 1));
  return local;
}

const Matrix4& Transform::worldToLocalMatrix() const {
  // Needs its own flag: reading the world matrix clears dirty_ while the inverse is still stale.
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(localToWorldMatrix());
    inverseDirty_ = false;
  }
  return worldInverse_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = owner_;
  GameObject* oldParent = self->parent_;
  GameObject* target = newParent ? newParent->owner_ : nullptr;
  if (target == oldParent) return;
  // Starts at the target itself, so parenting an object to itself is refused too.
  for (GameObject* a = target; a; a = a->parent_)
    if (a == self) {
      Log::Error("SetParent: '" + self->name() + "' cannot become a child of its own descendant");
      return;
    }

  NoteMove();  // noted with the parent it leaves
  // Read before the release, while the old parent still defines them.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  std::unique_ptr<GameObject> owned;
  if (oldParent)
    owned = oldParent->ReleaseChild(self);
  else if (self->scene_)
    owned = self->scene_->ReleaseRoot(self);
  if (!owned) {
    Log::Error("SetParent: '" + self->name() + "' is a template root; instantiate it instead");
    return;
  }

  if (target) {
    target->children_.push_back(std::move(owned));
    GameObject::treeAdditions_.fetch_add(1, std::memory_order_relaxed);
    self->parent_ = target;
    self->SetSceneRecursive(target->scene_);
  } else {
    self->parent_ = nullptr;
    // A child that belonged to no scene becomes a root of the active one.
    Scene* scene = self->scene_ ? self->scene_ : &SceneManager::ActiveScene();
    scene->roots_.push_back(std::move(owned));
    self->SetSceneRecursive(scene);
  }

  if (worldPositionStays) {
    // The new parent is already linked, so these setters convert into its space.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent of 2 gives local 3; a parent axis near 0 leaves the value
    // undivided.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  } else {
    // Local values are unchanged, but the cached world placement still reflects the old parent.
    MarkDirty();
  }
  // Comes last, so components that this switches on or off see the final parent and placement.
  self->RefreshActive();
}

}  // namespace hl
