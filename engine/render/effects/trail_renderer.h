#pragma once
// TrailRenderer: a ribbon behind a moving object. Every frame (late update) it samples its
// object's world position: a new point when the object has moved `minVertexDistance` from the
// last one, while `emitting`. Points fade out `time` seconds after they were laid. The ribbon
// always runs from the object's current position and faces the camera; width and colour go
// from start (at the object) to end (at the tail).
//
// It draws only while its object is active. When the object is shown again the old points are
// dropped, so the trail never streaks from where the object was hidden.
#include <deque>

#include "engine/render/system/renderer.h"

namespace hl {

class TrailRenderer : public RendererBehaviour<TrailRenderer> {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // Drops every point.
  void Clear() { points_.clear(); }
  // Laid points, oldest first (not counting the live head at the object).
  size_t positionCount() const { return points_.size(); }
  Vector3 GetPosition(size_t index) const { return points_[index].position; }

 protected:
  void LateUpdate() override;
  void OnRendererEnable() override;
  void Record(RenderQueue& queue, const RenderView& view) override;
  MaterialPtr DefaultMaterial() const override;

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  void DropExpired(float now);
  std::deque<Point> points_;
};

}  // namespace hl
