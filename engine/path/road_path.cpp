/*
 * Holds a local-space curve and carries each answer into world space as it is asked for, so a
 * moved object needs no rebuild of its path. Replacing the curve and telling subscribers happen
 * together in SetPath, which SetAnchors also uses.
 */
#include "engine/path/road_path.h"

#include "engine/scene/transform.h"

namespace hl {

void RoadPath::SetAnchors(std::vector<Vector3> anchors, bool closed) {
  SetPath(BezierPath(std::move(anchors), closed));
}

void RoadPath::SetPath(BezierPath path) {
  path_ = std::move(path);
  // Raised only after path_ is replaced, so a subscriber that queries the path sees the new shape.
  pathUpdated.Invoke();
}

Vector3 RoadPath::GetPointAtDistance(float d, EndOfPathInstruction e) const {
  return transform().TransformPoint(path_.GetPointAtDistance(d, e));
}

Vector3 RoadPath::GetDirectionAtDistance(float d, EndOfPathInstruction e) const {
  return transform().TransformDirection(path_.GetDirectionAtDistance(d, e));
}

Quaternion RoadPath::GetRotationAtDistance(float d, EndOfPathInstruction e) const {
  return transform().rotation() * path_.GetRotationAtDistance(d, e);
}

Vector3 RoadPath::GetPointAtTime(float t, EndOfPathInstruction e) const {
  return transform().TransformPoint(path_.GetPointAtTime(t, e));
}

Vector3 RoadPath::GetDirectionAtTime(float t, EndOfPathInstruction e) const {
  return transform().TransformDirection(path_.GetDirectionAtTime(t, e));
}

Quaternion RoadPath::GetRotationAtTime(float t, EndOfPathInstruction e) const {
  return transform().rotation() * path_.GetRotationAtTime(t, e);
}

// One path lookup serves both parts, so point and rotation belong to the same spot.
PathPose RoadPath::GetPoseAtDistance(float d, EndOfPathInstruction e) const {
  const PathPose local = path_.GetPoseAtDistance(d, e);
  const Transform& t = transform();
  return {t.TransformPoint(local.point), t.rotation() * local.rotation};
}

// The point goes into local space first, so the result is in the path's own units and can be
// passed back to the AtDistance queries.
float RoadPath::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
  return path_.GetClosestDistanceAlongPath(transform().InverseTransformPoint(worldPoint));
}

}  // namespace hl
