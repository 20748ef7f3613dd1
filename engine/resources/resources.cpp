#include "engine/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "engine/resources/gltf_mesh_loader.h"
#include "engine/resources/read_ahead_access.h"
#include "engine/scene/mesh_filter.h"

namespace hl {
namespace fs = std::filesystem;

namespace {
struct Caches {
  std::vector<fs::path> roots;
  std::unordered_map<std::string, std::unique_ptr<GameObject>> templates;
  std::unordered_map<std::string, MeshPtr> meshes;
  std::set<std::string> loadingTemplates;  // guards against a template that contains itself
  std::set<std::string> reported;          // each missing resource is reported once
  // Data files a background load read ahead, handed out once each.
  struct ReadAheadJson {
    nlohmann::json data;
    fs::path file;
  };
  std::unordered_map<std::string, ReadAheadJson> readAhead;
};
Caches& C() {
  static auto* caches = new Caches;  // never destroyed: templates outlive static teardown order
  return *caches;
}
}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) { C().roots = std::move(roots); }
const std::vector<fs::path>& Resources::Roots() { return C().roots; }

void Resources::UseDefaultRoots(const fs::path& executable) {
  // Each folder on its own: the environment, else the folders this build was made from, else
  // an installed layout (build/<preset>/bin/hazard-lane with assets beside or above it).
  fs::path bin = fs::weakly_canonical(executable).parent_path();
  fs::path buildDir = bin.parent_path();
  fs::path assets, baked;
  if (const char* a = std::getenv("HL_ASSETS_DIR"); a && *a) assets = a;
  if (const char* b = std::getenv("HL_BAKED_DIR"); b && *b) baked = b;
#if defined(HL_DEFAULT_ASSETS_DIR) && defined(HL_DEFAULT_BAKED_DIR)
  if (assets.empty() && fs::is_directory(HL_DEFAULT_ASSETS_DIR)) assets = HL_DEFAULT_ASSETS_DIR;
  if (baked.empty() && fs::is_directory(HL_DEFAULT_BAKED_DIR)) baked = HL_DEFAULT_BAKED_DIR;
#endif
  if (assets.empty())
    for (fs::path candidate : {buildDir.parent_path().parent_path() / "assets", bin / "assets", fs::path("assets")})
      if (fs::is_directory(candidate)) {
        assets = candidate;
        break;
      }
  if (baked.empty() && fs::is_directory(buildDir / "assets")) baked = buildDir / "assets";
  std::vector<fs::path> roots;
  if (!assets.empty()) roots.push_back(assets);
  if (!baked.empty() && baked != assets) roots.push_back(baked);
  SetRoots(std::move(roots));
}

bool Resources::IsSafePath(std::string_view p, std::string* error) {
  auto refuse = [&](const char* why) {
    if (error) *error = "resource path '" + std::string(p) + "' " + why;
    return false;
  };
  if (p.empty()) return refuse("is empty");
  if (p.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
  if (p.front() == '/' || p.front() == '~') return refuse("is absolute; it must stay under assets/");
  if (p.find('\\') != std::string_view::npos || p.find(':') != std::string_view::npos)
    return refuse("contains '\\' or ':'; it must stay under assets/");
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return refuse("leaves assets/ ('..')");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> FindUnder(const std::vector<fs::path>& roots, std::string_view resourcePath,
                                  const std::vector<std::string>& extensions, std::string* error) {
  for (const fs::path& root : roots) {
    for (const std::string& ext : extensions) {
      fs::path candidate = root / (std::string(resourcePath) + ext);
      std::error_code ec;
      if (!fs::is_regular_file(candidate, ec)) continue;
      // A link inside assets/ must not lead out of it either.
      fs::path real = fs::canonical(candidate, ec);
      fs::path realRoot = fs::canonical(root, ec);
      if (ec) continue;
      auto rel = real.lexically_relative(realRoot);
      if (rel.empty() || *rel.begin() == "..") {
        if (error) *error = "resource path '" + std::string(resourcePath) + "' leads out of assets/";
        return std::nullopt;
      }
      return candidate;
    }
  }
  if (error) *error = "no file for resource path '" + std::string(resourcePath) + "'";
  return std::nullopt;
}

std::optional<fs::path> Resources::FindWith(std::string_view resourcePath, const std::vector<std::string>& extensions,
                                            std::string* error) {
  if (!IsSafePath(resourcePath, error)) return std::nullopt;
  // Nobody chose the folders (a tool, a test): the ones this build knows.
  if (C().roots.empty()) {
    std::error_code ec;
    UseDefaultRoots(fs::read_symlink("/proc/self/exe", ec));
  }
  return FindUnder(C().roots, resourcePath, extensions, error);
}

std::optional<fs::path> Resources::Find(std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
                                        std::string* error) {
  std::vector<std::string> exts(extensions.begin(), extensions.end());
  return FindWith(resourcePath, exts, error);
}

void Resources::ReportMissing(std::string_view resourcePath, std::string_view error, std::string* whyNot) {
  std::string key(resourcePath);
  bool first = C().reported.insert(key).second;
  std::string text = error.empty() ? "cannot load resource '" + key + "'" : std::string(error);
  if (whyNot)
    *whyNot = first ? text : std::string();
  else if (first)
    Log::Error(text);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath, std::string* error,
                                                  fs::path* foundFile) {
  if (auto it = C().readAhead.find(std::string(resourcePath)); it != C().readAhead.end()) {
    std::optional<nlohmann::json> data = std::move(it->second.data);
    if (foundFile) *foundFile = it->second.file;
    C().readAhead.erase(it);
    return data;
  }
  std::string err;
  auto file = Find(resourcePath, {".json"}, &err);
  if (!file) {
    if (error) *error = err;
    return std::nullopt;
  }
  if (foundFile) *foundFile = *file;
  std::ifstream in(*file);
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 1: syntax error ..."
    std::string detail = e.what();
    if (size_t at = detail.find(" at line "); at != std::string::npos) detail = detail.substr(at + 1);
    if (error) *error = file->string() + ": not valid JSON (" + detail + ")";
    return std::nullopt;
  }
}

TemplateRef Resources::LoadTemplate(std::string_view resourcePath, std::string* whyNot) {
  std::string key(resourcePath);
  auto& c = C();
  if (whyNot) whyNot->clear();
  if (auto it = c.templates.find(key); it != c.templates.end()) return it->second.get();
  if (c.loadingTemplates.count(key)) {
    ReportMissing(key, "template '" + key + "' contains itself", whyNot);
    return nullptr;
  }
  std::string error;
  std::unique_ptr<GameObject> built;
  fs::path file;
  auto data = LoadJson(key, &error, &file);
  if (!data && file.empty() && Find(key, {".gltf", ".glb"})) {
    // A bare model serves as a template of one object showing its mesh.
    if (MeshPtr mesh = LoadMesh(key, whyNot)) {
      built = GameObject::CreateTemplate(key.substr(key.find_last_of('/') + 1));
      built->AddComponent<MeshFilter>()->sharedMesh = mesh;
    }
    GameObject* raw = built.get();
    c.templates[key] = std::move(built);
    return raw;
  }
  if (data) {
    c.loadingTemplates.insert(key);
    built = DataLoader::BuildTemplate(*data, file.string());
    c.loadingTemplates.erase(key);
  } else {
    ReportMissing(key, error, whyNot);
  }
  GameObject* raw = built.get();
  c.templates[key] = std::move(built);
  return raw;
}

MeshPtr Resources::LoadMesh(std::string_view resourcePath, std::string* whyNot) {
  std::string key(resourcePath);
  auto& c = C();
  if (whyNot) whyNot->clear();
  if (auto it = c.meshes.find(key); it != c.meshes.end()) return it->second;
  std::string error;
  MeshPtr mesh;
  if (auto file = Find(key, {".gltf", ".glb"}, &error)) mesh = LoadGltfMesh(*file, error);
  if (!mesh) ReportMissing(key, error, whyNot);
  c.meshes[key] = mesh;
  return mesh;
}

std::vector<Resources::ThreadSafeKind>& Resources::ThreadSafeKinds() {
  static auto* kinds = new std::vector<ThreadSafeKind>;
  return *kinds;
}

void ReadAheadAccess::AdoptJson(const std::string& key, nlohmann::json data, fs::path file) {
  if (!C().templates.count(key)) C().readAhead.try_emplace(key, Caches::ReadAheadJson{std::move(data), std::move(file)});
}
void ReadAheadAccess::AdoptMesh(const std::string& key, MeshPtr mesh) { C().meshes.try_emplace(key, std::move(mesh)); }
const std::vector<Resources::ThreadSafeKind>& ReadAheadAccess::Kinds() { return Resources::ThreadSafeKinds(); }

void Resources::ClearCache() {
  C().readAhead.clear();
  C().templates.clear();
  C().meshes.clear();
  C().reported.clear();
}

}  // namespace hl
