#include "engine/render/queue/render_queue.h"

#include <algorithm>
#include <functional>

#include "engine/render/materials/material.h"

namespace hl {

void RenderQueue::Clear() {
  items_.clear();
  order_.clear();
  vertices_.clear();
  indices_.clear();
  inBatch_ = false;
  drawCalls_ = 0;
}

void RenderQueue::AddMesh(const MeshPtr& mesh, Material& material, const Matrix4& model, float depth,
                          int sortingOrder) {
  if (!mesh || !mesh->HasTriangles()) return;
  DrawItem& item = items_.emplace_back();
  item.material = &material;
  item.mesh = mesh;
  item.model = model;
  item.depth = depth;
  item.sortingOrder = sortingOrder;
  item.doubleSided = material.shader().doubleSided();
}

void RenderQueue::BeginDynamic(Material& material, float depth, int sortingOrder) {
  DrawItem& item = items_.emplace_back();
  item.material = &material;
  item.firstIndex = static_cast<uint32_t>(indices_.size());
  item.depth = depth;
  item.sortingOrder = sortingOrder;
  item.doubleSided = true;  // ribbons and billboards are seen from both sides
  batchBase_ = static_cast<uint32_t>(vertices_.size());
  inBatch_ = true;
}

uint32_t RenderQueue::PushVertex(const Vector3& position, Vector2 uv, const Color& color) {
  vertices_.push_back({position, uv, color});
  return static_cast<uint32_t>(vertices_.size()) - 1 - batchBase_;
}

void RenderQueue::PushTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(batchBase_ + a);
  indices_.push_back(batchBase_ + b);
  indices_.push_back(batchBase_ + c);
}

void RenderQueue::PushQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  PushTriangle(a, b, c);
  PushTriangle(a, c, d);
}

void RenderQueue::EndDynamic() {
  if (!inBatch_) return;
  inBatch_ = false;
  DrawItem& item = items_.back();
  item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
  if (item.indexCount == 0) {
    vertices_.resize(batchBase_);
    items_.pop_back();
  }
}

void RenderQueue::Sort() {
  // Most opaque draws share their material and mesh with many others (scenery copies), so the
  // opaque ones are sorted as groups of one material and mesh, each group keeping its items in
  // the order they came; the few transparent ones are sorted one by one.
  groups_.clear();
  groupOf_.resize(items_.size());
  transparent_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    const Shader& shader = item.material->shader();
    if (shader.transparent()) {
      transparent_.push_back(i);
      continue;
    }
    const Group key{shader.sortIndex(), item.material, item.mesh.get(), 0, 0};
    // Runs of one group are the common case: the last group is tried first.
    uint32_t g = groups_.empty() ? 0 : lastGroup_;
    if (groups_.empty() || !groups_[g].Same(key)) {
      g = 0;
      while (g < groups_.size() && !groups_[g].Same(key)) ++g;
      if (g == groups_.size()) groups_.push_back(key);
    }
    lastGroup_ = g;
    ++groups_[g].count;
    groupOf_[i] = g;
  }
  groupOrder_.resize(groups_.size());
  for (uint32_t g = 0; g < groupOrder_.size(); ++g) groupOrder_[g] = g;
  std::sort(groupOrder_.begin(), groupOrder_.end(), [this](uint32_t x, uint32_t y) {
    const Group& a = groups_[x];
    const Group& b = groups_[y];
    if (a.rank != b.rank) return a.rank < b.rank;
    std::less<const void*> before;
    // By when the materials were made, not where the heap put them: the same run draws the
    // same picture.
    if (a.material != b.material) return a.material->serial() < b.material->serial();
    return before(a.mesh, b.mesh);
  });
  uint32_t at = 0;
  for (uint32_t g : groupOrder_) {
    groups_[g].first = at;
    at += groups_[g].count;
  }
  order_.resize(items_.size());
  for (uint32_t i = 0; i < items_.size(); ++i)
    if (!items_[i].material->shader().transparent()) order_[groups_[groupOf_[i]].first++] = i;
  std::sort(transparent_.begin(), transparent_.end(), [this](uint32_t ia, uint32_t ib) {
    const DrawItem& a = items_[ia];
    const DrawItem& b = items_[ib];
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return ia < ib;
  });
  std::copy(transparent_.begin(), transparent_.end(), order_.begin() + at);
  drawCalls_ = 0;
  for (size_t p = 0; p < order_.size(); p += RunLength(p)) ++drawCalls_;
}

uint32_t RenderQueue::RunLength(size_t position) const {
  if (position >= order_.size()) return 0;
  const DrawItem& first = items_[order_[position]];
  if (!first.mesh || !first.material->shader().instanced()) return 1;
  uint32_t n = 1;
  while (n < kMaxInstances && position + n < order_.size()) {
    const DrawItem& next = items_[order_[position + n]];
    if (next.mesh != first.mesh || next.material != first.material || next.doubleSided != first.doubleSided) break;
    ++n;
  }
  return n;
}

}  // namespace hl
