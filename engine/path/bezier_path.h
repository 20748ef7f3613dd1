#pragma once
// BezierPath: a road's centre line as a chain of cubic Bezier segments, open (a road) or closed
// (a loop), with an arc-length table so that every query by distance is a binary search.
//
// Distances are measured along the curve from its first anchor, in the path's own units; a
// normalised time t is distance / length. Rotations are LookRotation(tangent, world up): +z
// along the road, +y up (no banking).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace hl {

// What a distance outside [0, length] means.
enum class EndOfPathInstruction {
  Loop,     // wraps around: a negative distance counts back from the far end
  Reverse,  // ping-pongs: length + 1 is 1 unit back from the end
  Stop      // clamps to the nearest end
};

// A place on a path and the rotation facing along it.
struct PathPose {
  Vector3 point;
  Quaternion rotation;
};

class BezierPath {
 public:
  // An empty path: length 0, every point the origin, facing +z.
  BezierPath() = default;
  // A smooth path through `anchors`, control points placed automatically: each interior anchor's
  // tangent bisects the directions to its neighbours, with handles a third of the adjacent chord;
  // the free ends of an open path have zero curvature. One anchor gives a point, two a straight line.
  explicit BezierPath(std::vector<Vector3> anchors, bool closed = false);
  // A path from explicit Bezier points laid out anchor, control, control, anchor, ... :
  // 3n + 1 points for n open segments, 3n for n closed ones (the last segment returns to the
  // first anchor). Nothing for any other count.
  static std::optional<BezierPath> FromBezierPoints(std::vector<Vector3> points, bool closed = false);

  bool closed() const { return closed_; }
  int segmentCount() const {
    EnsureBuilt();
    return static_cast<int>(segments_.size());
  }
  std::vector<Vector3> anchors() const;
  // Every Bezier point, in the layout FromBezierPoints takes.
  const std::vector<Vector3>& bezierPoints() const { return points_; }

  float length() const {
    EnsureBuilt();
    return length_;
  }

  Vector3 GetPointAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  // Unit tangent in the direction of increasing distance.
  Vector3 GetDirectionAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;

  Vector3 GetPointAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtTime(float t, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;
  // Point and rotation at once (one look-up of the distance): what a follower needs each frame.
  PathPose GetPoseAtDistance(float d, EndOfPathInstruction e = EndOfPathInstruction::Loop) const;

  // Distance along the path of the path point nearest to `p`.
  float GetClosestDistanceAlongPath(const Vector3& p) const;

  // `d` brought into [0, length] by the end behaviour (Loop gives [0, length)). Not-a-number
  // reads as 0.
  float ResolveDistance(float d, EndOfPathInstruction e) const;

 private:
  struct Segment {
    Vector3 p0, c0, c1, p1;
  };
  // The curve parameter (segment index + local t) at a distance already in [0, length].
  float ParameterAt(float d) const;
  Vector3 PointAtParameter(float u) const;
  Vector3 TangentAtParameter(float u) const;
  // The segments and the arc-length table are made on the first question asked of the path
  // (on the thread that asks): a road template that is only copied never holds them.
  void EnsureBuilt() const {
    if (!built_) Build();
  }
  void Build() const;

  std::vector<Vector3> points_;
  bool closed_ = false;
  mutable bool built_ = false;
  mutable std::vector<Segment> segments_;
  mutable float length_ = 0;
  // The arc-length table: dense samples along the whole path, distance increasing.
  mutable std::vector<float> sampleDistance_;
  mutable std::vector<float> sampleParameter_;
  mutable std::vector<Vector3> samplePoint_;
  mutable std::vector<uint32_t> bucketFirst_;  // per bucket of distance: where its samples begin
  mutable float bucketsPerUnit_ = 1;
  // The last rotation worked out, by the direction it faces: along a straight stretch every
  // place faces the same way, and that rotation is asked for again and again.
  mutable Vector3 lastDirection_{0, 0, 0};
  mutable Quaternion lastRotation_{1, 0, 0, 0};
  Quaternion RotationFacing(const Vector3& direction) const;
};

}  // namespace hl
