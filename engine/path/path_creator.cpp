/*
 * Answers path queries in world space from a curve held in local space. The distance or time and
 * the end-of-path rule pass unchanged to path_, and only the result is carried over by the
 * transform. SetAnchors goes through SetPath, so both ways of changing the shape raise
 * pathUpdated.
 */
#include "engine/path/path_creator.h"

#include "engine/scene/transform.h"

namespace hl {

void PathCreator::SetAnchors(std::vector<Vector3> anchors, bool closed) {
  SetPath(BezierPath(std::move(anchors), closed));
}

void PathCreator::SetPath(BezierPath path) {
  path_ = std::move(path);
  pathUpdated.Invoke();
}

Vector3 PathCreator::GetPointAtDistance(float d, EndOfPathInstruction e) const {
  return transform().TransformPoint(path_.GetPointAtDistance(d, e));
}

Vector3 PathCreator::GetDirectionAtDistance(float d, EndOfPathInstruction e) const {
  return transform().TransformDirection(path_.GetDirectionAtDistance(d, e));
}

Quaternion PathCreator::GetRotationAtDistance(float d, EndOfPathInstruction e) const {
  // The object's rotation stands on the left, so it is applied after the path's own rotation;
  // swapped, a turned object would give wrong headings.
  return transform().rotation() * path_.GetRotationAtDistance(d, e);
}

Vector3 PathCreator::GetPointAtTime(float t, EndOfPathInstruction e) const {
  return transform().TransformPoint(path_.GetPointAtTime(t, e));
}

Vector3 PathCreator::GetDirectionAtTime(float t, EndOfPathInstruction e) const {
  return transform().TransformDirection(path_.GetDirectionAtTime(t, e));
}

Quaternion PathCreator::GetRotationAtTime(float t, EndOfPathInstruction e) const {
  return transform().rotation() * path_.GetRotationAtTime(t, e);
}

float PathCreator::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
  return path_.GetClosestDistanceAlongPath(transform().InverseTransformPoint(worldPoint));
}

}  // namespace hl
