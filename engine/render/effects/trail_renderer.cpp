/*
 * Records where its object has been and draws that path as a ribbon. LateUpdate drops old points
 * from the front of `points_` and adds new ones at the back, so the deque stays in order of time.
 * Record walks it from the back, newest first, and gives each spine point two vertices. The live
 * head is added for drawing only and never stored.
 */
#include "engine/render/effects/trail_renderer.h"

#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/game_object.h"

namespace hl {

MaterialPtr TrailRenderer::DefaultMaterial() const { return Material::Create("Particles/Alpha"); }

void TrailRenderer::OnRendererEnable() { Clear(); }

// Points lie in order of time, so the first one young enough ends the search.
void TrailRenderer::DropExpired(float now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  // Comes before the `emitting` test so that a trail that has stopped emitting still fades away.
  DropExpired(now);
  if (!emitting) return;
  Vector3 pos = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, pos) >= minVertexDistance) points_.push_back({pos, now});
}

void TrailRenderer::Record(RenderQueue& queue, const RenderView& view) {
  float now = Time::time();
  // The ribbon's spine, head (the object) first.
  struct Spine {
    Vector3 position;
    float age;
  };
  std::vector<Spine> spine;
  spine.reserve(points_.size() + 1);
  if (emitting) {
    Vector3 head = transform().position();
    // A head lying on the newest point would make a segment of no length, which gives no direction
    // for the ribbon's side.
    if (points_.empty() || glm::distance(points_.back().position, head) > 1e-4f) spine.push_back({head, 0});
  }
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    float age = now - it->time;
    if (age > time) break;
    spine.push_back({it->position, age});
  }
  if (spine.size() < 2) return;
  if (!sharedMaterial) material();

  float life = time > 1e-6f ? time : 1e-6f;
  queue.BeginDynamic(*sharedMaterial, view.Depth(spine.front().position), sortingOrder);
  for (size_t i = 0; i < spine.size(); ++i) {
    // Both forms point towards the head, so the edges do not swap at the tail. The tail has no
    // older neighbour and reuses the segment before it; the size check above makes `i - 1` valid.
    Vector3 along = i + 1 < spine.size() ? spine[i].position - spine[i + 1].position
                                         : spine[i - 1].position - spine[i].position;
    Vector3 toCamera = view.position - spine[i].position;
    Vector3 side = Math::Normalize(glm::cross(along, toCamera));
    // A segment aimed straight at the camera has no sideways direction of its own.
    if (side == Vec3::zero) side = view.right;
    float t = Math::Clamp01(spine[i].age / life);
    float half = Math::Lerp(startWidth, endWidth, t) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, t);
    float u = static_cast<float>(i) / static_cast<float>(spine.size() - 1);
    queue.PushVertex(spine[i].position + side * half, {u, 0}, c);
    queue.PushVertex(spine[i].position - side * half, {u, 1}, c);
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1, counted from 0 at BeginDynamic: for i = 2 the quad is
      // 2, 4, 5, 3.
      uint32_t a = static_cast<uint32_t>(2 * (i - 1));
      queue.PushQuad(a, a + 2, a + 3, a + 1);
    }
  }
  queue.EndDynamic();
}

}  // namespace hl
