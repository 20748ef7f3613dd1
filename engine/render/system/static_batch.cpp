#include "engine/render/system/static_batch.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace hl::StaticBatch {
namespace {

struct Part {
  MeshRenderer* renderer;
  const Mesh* mesh;
};

// What parts must share to draw as one: the material, the sorting order, and the same vertex
// attributes.
using Key = std::tuple<Material*, int, bool, bool>;

void Append(Mesh& into, const Mesh& mesh, const Matrix4& toRoot) {
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toRoot)));
  for (const Vector3& p : mesh.positions) into.positions.push_back(Vector3(toRoot * Vector4(p, 1)));
  for (const Vector3& n : mesh.normals) into.normals.push_back(Math::Normalize(normalMatrix * n));
  into.uvs.insert(into.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
  // A mirroring placement turns the faces inside out: wind them back.
  const bool mirrored = glm::determinant(glm::mat3(toRoot)) < 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    into.indices.push_back(base + mesh.indices[t]);
    into.indices.push_back(base + mesh.indices[t + (mirrored ? 2 : 1)]);
    into.indices.push_back(base + mesh.indices[t + (mirrored ? 1 : 2)]);
  }
}

}  // namespace

int Combine(GameObject& root, const std::vector<GameObject*>& parts, const std::string& name) {
  std::map<Key, std::vector<Part>> groups;
  for (GameObject* o : parts) {
    if (!o || !o->activeInHierarchy()) continue;
    auto* renderer = o->GetComponent<MeshRenderer>();
    auto* filter = o->GetComponent<MeshFilter>();
    if (!renderer || !renderer->enabled() || !filter || !filter->sharedMesh) continue;
    if (!renderer->sharedMaterial) renderer->material();
    Material* material = renderer->sharedMaterial.get();
    if (!material || material->shader().transparent()) continue;
    const Mesh& mesh = *filter->sharedMesh;
    const bool normals = mesh.normals.size() == mesh.positions.size();
    const bool uvs = mesh.uvs.size() == mesh.positions.size();
    groups[{material, renderer->sortingOrder, normals, uvs}].push_back({renderer, &mesh});
  }
  const Matrix4 fromWorld = glm::inverse(root.transform().localToWorldMatrix());
  int combined = 0;
  for (auto& [key, all] : groups) {
    // A mesh placed more than once stays on its renderers: the queue draws its copies in one
    // instanced call from the one mesh, where merging would hold every copy's vertices.
    std::map<const Mesh*, int> uses;
    for (const Part& part : all) ++uses[part.mesh];
    std::vector<Part> members;
    for (const Part& part : all)
      if (uses[part.mesh] == 1) members.push_back(part);
    if (members.size() < 2) continue;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    size_t vertices = 0, indices = 0;
    for (const Part& part : members) {
      vertices += part.mesh->positions.size();
      indices += part.mesh->indices.size();
    }
    mesh->positions.reserve(vertices);
    if (std::get<2>(key)) mesh->normals.reserve(vertices);
    if (std::get<3>(key)) mesh->uvs.reserve(vertices);
    mesh->indices.reserve(indices);
    // A batch is only drawn: once on the GPU its CPU copy goes.
    mesh->drawOnly = true;
    for (const Part& part : members) Append(*mesh, *part.mesh, fromWorld * part.renderer->transform().localToWorldMatrix());
    GameObject* batch = GameObject::Create(name, &root.transform());
    batch->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* renderer = batch->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = members.front().renderer->sharedMaterial;
    renderer->sortingOrder = std::get<1>(key);
    for (const Part& part : members) part.renderer->SetEnabled(false);
    combined += static_cast<int>(members.size());
  }
  return combined;
}

}  // namespace hl::StaticBatch
