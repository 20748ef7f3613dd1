#pragma once
// RenderQueue: what one camera draws this frame, recorded on the CPU by the renderers and then
// sorted — opaque draws grouped by shader, then material, then mesh (fewest state changes);
// transparent draws back to front. Trails and particles add dynamic geometry in world space to
// the queue's own vertex and index buffers.
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/mesh.h"

namespace hl {

class Material;

// The camera a queue is recorded for.
struct RenderView {
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Matrix4 viewProjection{1.0f};
  int width = 1;
  int height = 1;
  // View-space depth of a world point (distance along the camera's forward).
  float Depth(const Vector3& world) const { return glm::dot(world - position, forward); }
};

struct DynamicVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

struct DrawItem {
  Material* material = nullptr;  // kept alive by its renderer for the frame
  MeshPtr mesh;                  // null for dynamic geometry
  Matrix4 model{1.0f};
  uint32_t firstIndex = 0;       // dynamic geometry: range in the queue's index buffer
  uint32_t indexCount = 0;
  float depth = 0;
  int sortingOrder = 0;
  bool doubleSided = false;
};

class RenderQueue {
 public:
  void Clear();
  void AddMesh(const MeshPtr& mesh, Material& material, const Matrix4& model, float depth, int sortingOrder = 0);

  // Dynamic geometry: Begin, push vertices and triangles (indices relative to the batch's first
  // vertex), End. An empty batch is dropped.
  void BeginDynamic(Material& material, float depth, int sortingOrder = 0);
  uint32_t PushVertex(const Vector3& position, Vector2 uv, const Color& color);
  void PushTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Two triangles a-b-c, a-c-d.
  void PushQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void EndDynamic();

  // Opaque first (shader, material, mesh), then transparent from far to near.
  void Sort();

  // The most draws of one mesh that one call places (the instanced vertex stage's array size).
  static constexpr uint32_t kMaxInstances = 24;
  // After Sort(): how many items from order()[position] on are drawn by one call: the same mesh
  // with the same material and culling, each at its own placement (1 for dynamic geometry).
  uint32_t RunLength(size_t position) const;
  // After Sort(): the calls the queue is drawn in.
  int drawCalls() const { return drawCalls_; }

  const std::vector<DrawItem>& items() const { return items_; }
  // Items in draw order after Sort().
  const std::vector<uint32_t>& order() const { return order_; }
  const std::vector<DynamicVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

 private:
  // Sort()'s scratch, kept for its capacity: the opaque draws' groups of one material and mesh.
  struct Group {
    int rank;  // the shader's sort index
    const Material* material;
    const void* mesh;
    uint32_t count, first;
    bool Same(const Group& o) const { return material == o.material && mesh == o.mesh && rank == o.rank; }
  };
  std::vector<DrawItem> items_;
  std::vector<Group> groups_;
  std::vector<uint32_t> groupOf_, groupOrder_, transparent_;
  uint32_t lastGroup_ = 0;
  std::vector<uint32_t> order_;
  std::vector<DynamicVertex> vertices_;
  std::vector<uint32_t> indices_;
  uint32_t batchBase_ = 0;
  bool inBatch_ = false;
  int drawCalls_ = 0;
};

}  // namespace hl
