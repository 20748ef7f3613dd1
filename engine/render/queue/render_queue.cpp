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
  order_.resize(items_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
    const DrawItem& a = items_[ia];
    const DrawItem& b = items_[ib];
    const Shader& sa = a.material->shader();
    const Shader& sb = b.material->shader();
    if (sa.transparent() != sb.transparent()) return !sa.transparent();
    if (sa.transparent()) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.depth != b.depth) return a.depth > b.depth;
      return ia < ib;
    }
    if (sa.sortIndex() != sb.sortIndex()) return sa.sortIndex() < sb.sortIndex();
    std::less<const void*> before;
    if (a.material != b.material) return before(a.material, b.material);
    if (a.mesh.get() != b.mesh.get()) return before(a.mesh.get(), b.mesh.get());
    return ia < ib;
  });
  drawCalls_ = 0;
  for (size_t at = 0; at < order_.size(); at += RunLength(at)) ++drawCalls_;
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
