#include "engine/app/transform_history.h"

namespace hl {
namespace {
// A step turns an object by a few degrees at most, where the normalised straight blend is the
// arc's to the eye (and costs no trigonometry); the shorter way round, as slerp goes.
Quaternion Between(const Quaternion& a, const Quaternion& b, float alpha) {
  const Quaternion to = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quaternion(glm::mix(a.w, to.w, alpha), glm::mix(a.x, to.x, alpha), glm::mix(a.y, to.y, alpha),
                                   glm::mix(a.z, to.z, alpha)));
}
}  // namespace

void TransformHistory::SetOn(bool on) {
  moved_.clear();
  placed_ = 0;
  if (on)
    moves_.Open();
  else
    moves_.Close();
}

void TransformHistory::Capture() {
  if (moves_.open()) moves_.BeginRound();
}

void TransformHistory::Apply(float alpha) {
  moved_.clear();
  // Placing the in-between values adds no note: these transforms are noted this round already.
  for (const TransformMoves::Noted& n : moves_.noted()) {
    Transform* t = n.transform;
    if (!t || t->parent() != n.parent) continue;
    const Transform::Pose after = t->localPose();
    if (after == n.before) continue;
    // Only the parts that moved are worked out.
    Transform::Pose between = after;
    if (after.position != n.before.position) between.position = glm::mix(n.before.position, after.position, alpha);
    if (after.rotation != n.before.rotation) between.rotation = Between(n.before.rotation, after.rotation, alpha);
    if (after.scale != n.before.scale) between.scale = glm::mix(n.before.scale, after.scale, alpha);
    moved_.push_back({t, after, between});
    t->SetLocalPose(between);
  }
  placed_ = moved_.size();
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

}  // namespace hl
