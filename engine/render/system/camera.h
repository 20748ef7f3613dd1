#pragma once
// Camera: renders the scene from its object's transform, looking along the object's +z with +y
// up (the world is x right, y up, z forward). Cameras draw in order of `depth`.
//
// Screen points are in pixels of the render target with the origin at the top-left, y down
// (the overlay's and the pointer's convention); z is the distance along the camera's forward.
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/queue/camera_clear_flags.h"
#include "engine/scene/component.h"

namespace hl {

class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order.
  static std::vector<Camera*> allCameras();

  // Width ÷ height of the render target (Screen).
  float aspect() const;
  // World to view space (GL convention: the camera looks down -z).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport points run 0..1 from the top-left.
  Vector3 WorldToViewportPoint(const Vector3& world) const;

 public:
  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hl
