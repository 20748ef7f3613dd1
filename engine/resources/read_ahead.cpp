// Background reading for scene loads: everything a scene file names, read and decoded off the
// main thread, then handed to the caches in one main-thread step.
#include <deque>
#include <set>

#include "engine/resources/gltf_mesh_loader.h"
#include "engine/resources/read_ahead_access.h"

namespace hl {

namespace {

struct ReadAheadResult {
  std::vector<std::tuple<std::string, nlohmann::json, std::string, std::shared_ptr<const AssetSource>>> json;
  std::vector<std::pair<std::string, MeshPtr>> meshes;
  // (kind index, key, decoded object)
  std::vector<std::tuple<size_t, std::string, std::shared_ptr<void>>> decoded;
};

// Every string in a data file is a candidate resource path ("@Props/Bob", "Materials/Road").
void CollectStrings(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_string()) {
    std::string s = node.get<std::string>();
    if (!s.empty() && s.front() == '@') s.erase(0, 1);
    if (!s.empty() && s.size() < 256) out.push_back(std::move(s));
  } else if (node.is_array() || node.is_object()) {
    for (const auto& child : node) CollectStrings(child, out);
  }
}

// Reads a file from the sources copied on the main thread, touching no shared table.
std::optional<AssetData> ReadIn(const AssetFiles::SourceList& sources, const std::string& path,
                                const std::vector<std::string>& extensions) {
  if (!Resources::IsSafePath(path)) return std::nullopt;
  auto ref = AssetFiles::FindIn(sources, path, extensions);
  AssetData data;
  std::string error;
  if (!ref || !AssetFiles::Read(*ref, data, error)) return std::nullopt;
  return data;
}

}  // namespace

Resources::ReadAheadWork Resources::ReadAhead(std::string resourcePath) {
  // Copied here, on the main thread, so the worker reads no shared table.
  return [resourcePath = std::move(resourcePath), sources = AssetFiles::Sources(), kinds = ThreadSafeKinds()](
             const std::atomic<bool>& cancelled) -> std::function<void()> {
    return ReadAheadWith(resourcePath, sources, kinds, cancelled);
  };
}

std::function<void()> Resources::ReadAheadWith(const std::string& resourcePath, const AssetFiles::SourceList& sources,
                                               const std::vector<ThreadSafeKind>& kinds,
                                               const std::atomic<bool>& cancelled) {
  auto result = std::make_shared<ReadAheadResult>();

  std::set<std::string> seen;
  std::deque<std::string> queue{resourcePath};
  while (!queue.empty() && !cancelled.load(std::memory_order_relaxed)) {
    std::string path = std::move(queue.front());
    queue.pop_front();
    if (!seen.insert(path).second) continue;
    if (auto file = ReadIn(sources, path, {".json"})) {
      auto data = nlohmann::json::parse(file->bytes.begin(), file->bytes.end(), nullptr, false);
      if (data.is_discarded()) continue;  // reported by the main thread's own read
      std::vector<std::string> names;
      CollectStrings(data, names);
      for (auto& n : names) queue.push_back(std::move(n));
      result->json.emplace_back(path, std::move(data), std::move(file->where), std::move(file->source));
      continue;
    }
    if (auto file = ReadIn(sources, path, {".gltf", ".glb"})) {
      std::string error;
      if (MeshPtr mesh = LoadGltfMesh(*file, error)) result->meshes.emplace_back(path, std::move(mesh));
      continue;
    }
    for (size_t k = 0; k < kinds.size(); ++k) {
      auto file = ReadIn(sources, path, kinds[k].extensions);
      if (!file) continue;
      std::string error;
      if (auto object = kinds[k].load(*file, error)) result->decoded.emplace_back(k, path, std::move(object));
      break;
    }
  }
  if (cancelled) return {};
  return [result] {
    for (auto& [key, data, where, source] : result->json)
      ReadAheadAccess::AdoptJson(key, std::move(data), std::move(where), std::move(source));
    for (auto& [key, mesh] : result->meshes) ReadAheadAccess::AdoptMesh(key, std::move(mesh));
    const auto& kinds = ReadAheadAccess::Kinds();
    for (auto& [k, key, object] : result->decoded)
      if (k < kinds.size()) kinds[k].adopt(key, std::move(object));
  };
}

}  // namespace hl
