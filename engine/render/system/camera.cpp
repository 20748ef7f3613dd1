/*
 * Converts points between world, viewport and screen space, and keeps the camera in RenderSystem's
 * list while it is enabled. Matrices are rebuilt from the transform, clip planes and Screen size
 * on each call, so moving the camera needs no refresh here.
 */
#include "engine/render/system/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/scene/game_object.h"

namespace hl {

Camera::~Camera() { RenderSystem::Unregister(*this); }
void Camera::OnEnable() { RenderSystem::Register(*this); }
void Camera::OnDisable() { RenderSystem::Unregister(*this); }

Camera* Camera::main() {
  const auto& cams = RenderSystem::cameras();
  for (Camera* c : cams)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, because main() relies on registration order; the stable sort keeps that order
  // among equal depths.
  std::vector<Camera*> cams = RenderSystem::cameras();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  Matrix4 camToWorld = Math::TRS(t.position(), t.rotation(), Vec3::one);
  // Our camera looks along +z; GL's looks along -z.
  Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  return flip * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, since equal planes would make the projection divide by zero.
  float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(fieldOfView * Math::Deg2Rad, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1.0f);
  // Avoids dividing by zero in the camera's own plane. Behind the camera w is negative and x and y
  // come out mirrored, so check that z is positive.
  float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  float depthAlong = glm::dot(world - transform().position(), transform().forward());
  return {(clip.x / w + 1) * 0.5f, (1 - clip.y / w) * 0.5f, depthAlong};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  float ndcX = screen.x / Screen::width() * 2 - 1;
  float ndcY = 1 - screen.y / Screen::height() * 2;
  // Half the view's height at distance 1: at 60 degrees it is about 0.577, so with z = 10 the top
  // edge lies 5.77 units above the centre.
  float tanHalf = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
  const Transform& t = transform();
  return t.position() + t.right() * (ndcX * tanHalf * aspect() * screen.z) + t.up() * (ndcY * tanHalf * screen.z) +
         t.forward() * screen.z;
}

}  // namespace hl
