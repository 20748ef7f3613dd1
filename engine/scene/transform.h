#pragma once
// Transform: local placement (position, rotation, scale) relative to the parent, with world
// placement derived and cached. The hierarchy itself is owned by GameObject.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace hl {

class GameObject;
class Transform;
class TransformMoves;

enum class Space { Self, World };

// Hears every change of one transform's placement, or of an ancestor's (the physics world keeps
// its list of colliders to sync this way, instead of looking at every one each frame). A
// watcher watches at most one transform at a time and must stop before either goes away.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
  Transform* watched_ = nullptr;
};

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner);
  Transform(const Transform& o);
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  Transform* root();
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  // Child by name; "a/b" walks down a path.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  // Re-parents the owning object. `worldPositionStays` keeps the world placement.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);

  Vector3 TransformPoint(const Vector3& p) const;
  // TransformPoint worked out from the parent's placement, leaving this transform's own cached
  // matrix for whoever needs it (a look at where a moving part is now; equal up to rounding).
  Vector3 PointInWorld(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  const Matrix4& localToWorldMatrix() const;
  // Worked out once per change of placement (a path follower's parent stands still while
  // the follower is placed in it every frame).
  const Matrix4& worldToLocalMatrix() const;

  // The local placement as a value, and putting one back exactly as read (no renormalising):
  // the renderer's in-between placements are undone bit for bit.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const Pose&) const = default;
  };
  Pose localPose() const { return {localPosition_, localRotation_, localScale_}; }
  void SetLocalPose(const Pose& pose);

  // Bumped on every change of this transform or an ancestor: lets colliders and renderers
  // skip work for what did not move.
  uint64_t changeCount() const { return changes_; }
  // Bumped on the changes that may alter lossyScale() (scale, re-parenting) only.
  uint64_t scaleChangeCount() const { return scaleChanges_; }

  // Starts or stops telling `w` of this transform's changes (a no-op when already so).
  void AddWatcher(TransformWatcher& w);
  void RemoveWatcher(TransformWatcher& w);

 private:
  friend class GameObject;
  friend class Scene;
  friend class TransformMoves;
  friend GameObject* CopyTree(const GameObject&, CloneContext&);
  void MarkDirty(bool scaleMayChange = true);
  // Before any change of the local placement or the parent: tells this thread's TransformMoves.
  void NoteMove();
  // Counts as made now for this thread's TransformMoves (its placement is not noted until the
  // next Begin): for objects made elsewhere that join a scene.
  void NoteArrival();

  GameObject* owner_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  mutable Matrix4 worldInverse_{1.0f};
  mutable bool inverseDirty_ = true;
  uint64_t changes_ = 0;
  uint64_t scaleChanges_ = 0;
  TransformWatcher* watchers_ = nullptr;  // not copied with the transform
  uint32_t movesEpoch_ = 0;  // the TransformMoves round this one was noted in (or made in)
  uint32_t movesSlot_ = 0;   // where, when it was noted
  void UpdateWorld() const;
};

// TransformMoves: notes, for each transform whose placement changes during a round, where it
// stood before its first change: drawing between two logic steps looks only at what moved
// (engine/app's TransformHistory opens one round per step). Objects made during a round are not
// noted, nor changes made on another thread (a background scene load). One open log per thread.
class TransformMoves {
 public:
  struct Noted {
    Transform* transform;  // null once destroyed
    const Transform* parent;  // the parent it had before it moved
    Transform::Pose before;
  };

  TransformMoves() = default;
  TransformMoves(const TransformMoves&) = delete;
  TransformMoves& operator=(const TransformMoves&) = delete;
  ~TransformMoves() { Close(); }

  // Starts noting this thread's changes (a log opened earlier on this thread stops), with a
  // fresh round.
  void Open();
  void Close();
  bool open() const { return current_ == this; }
  // A fresh round: what was noted is forgotten, what already exists counts as unmoved.
  void BeginRound();
  const std::vector<Noted>& noted() const { return noted_; }

 private:
  friend class Transform;
  static thread_local TransformMoves* current_;
  void Note(Transform& t);
  uint32_t epoch_ = 0;
  std::vector<Noted> noted_;
};

inline void Transform::NoteMove() {
  if (TransformMoves* m = TransformMoves::current_; m && m->epoch_ != movesEpoch_) m->Note(*this);
}

}  // namespace hl
