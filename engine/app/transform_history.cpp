#include "engine/app/transform_history.h"

#include "engine/scene/scene.h"

namespace hl {

void TransformHistory::Capture() {
  noted_.clear();
  SceneManager::ForEachLoadedObject([this](GameObject& o) {
    Transform& t = o.transform();
    noted_.push_back({Ref<Transform>(t), t.parent(), t.localPose()});
  });
}

void TransformHistory::Apply(float alpha) {
  moved_.clear();
  for (const Noted& n : noted_) {
    Transform* t = n.transform.get();
    if (!t || t->parent() != n.parent) continue;
    const Transform::Pose after = t->localPose();
    if (after == n.before) continue;
    moved_.push_back({t, after});
    Transform::Pose between{glm::mix(n.before.position, after.position, alpha),
                            glm::slerp(n.before.rotation, after.rotation, alpha),
                            glm::mix(n.before.scale, after.scale, alpha)};
    t->SetLocalPose(between);
  }
}

void TransformHistory::Restore() {
  for (const Moved& m : moved_) m.transform->SetLocalPose(m.after);
  moved_.clear();
}

void TransformHistory::Clear() {
  noted_.clear();
  moved_.clear();
}

}  // namespace hl
