#pragma once
// RoadPath: the road path component. It holds a BezierPath in its object's local space and
// answers the same queries in world space: points through the transform, directions turned by
// its rotation, rotations as object rotation x path rotation. Distances are along the path in
// its own units (the object's scale does not stretch them).
#include <vector>

#include "engine/events/event.h"
#include "engine/path/bezier_path.h"
#include "engine/scene/component.h"

namespace hl {

class RoadPath : public Behaviour<RoadPath> {
 public:
  // Raised after every change of the path's shape. A copied component starts with no subscribers.
  Event<> pathUpdated;

  const BezierPath& path() const { return path_; }
  // Rebuilds the path smoothly through `anchors` (local space) and raises pathUpdated.
  void SetAnchors(std::vector<Vector3> anchors, bool closed = false);
  // Replaces the path (e.g. one with explicit control points) and raises pathUpdated.
  void SetPath(BezierPath path);

  float length() const { return path_.length(); }

  Vector3 GetPointAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Vector3 GetPointAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  // Point and rotation at once, in world space.
  PathPose GetPoseAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  PathPose GetPoseAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const {
    return GetPoseAtDistance(t * length(), e);
  }
  // Distance along the path of the path point nearest to a world-space point.
  float GetClosestDistanceAlongPath(const Vector3& worldPoint) const;

 private:
  BezierPath path_;
};

}  // namespace hl
