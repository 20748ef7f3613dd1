/*
 * Holds two lists between calls: the poses noted before a step, and the transforms now shown at a
 * blended pose. Apply builds the second from the first, so Restore must run before the next step
 * or the blend would be captured as real.
 */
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
    // A local pose noted under one parent means nothing under another, so such objects are not
    // blended.
    if (!t || t->parent() != n.parent) continue;
    const Transform::Pose after = t->localPose();
    if (after == n.before) continue;
    Transform::Pose between{glm::mix(n.before.position, after.position, alpha),
                            glm::slerp(n.before.rotation, after.rotation, alpha),
                            glm::mix(n.before.scale, after.scale, alpha)};
    moved_.push_back({t, after, between});
    t->SetLocalPose(between);
  }
}

void TransformHistory::Restore() {
  for (const Moved& m : moved_) {
    const Transform::Pose drawn = m.transform->localPose();
    // Moving from x 0 to 10 at alpha 0.25 draws x 2.5: still 2.5 here, the position returns to 10;
    // changed while drawing, it stays.
    m.transform->SetLocalPose({drawn.position == m.between.position ? m.after.position : drawn.position,
                               drawn.rotation == m.between.rotation ? m.after.rotation : drawn.rotation,
                               drawn.scale == m.between.scale ? m.after.scale : drawn.scale});
  }
  moved_.clear();
}

void TransformHistory::Clear() {
  noted_.clear();
  moved_.clear();
}

}  // namespace hl
