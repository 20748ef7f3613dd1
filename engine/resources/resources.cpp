/*
 * Turns resource paths into JSON, templates and meshes, and remembers the results by path. A
 * request passes the path check, is looked up among the asset sources, read through AssetFiles,
 * decoded and then stored in one process-wide Caches object. Failed template and mesh loads are
 * stored as null, so the file is not tried again until ClearCache. The caches have no lock: they
 * belong to the main thread, and data read ahead on a loading thread enters them through
 * ReadAheadAccess. Sources have to be chosen before the first lookup; if they were not, that
 * lookup picks the defaults.
 */
#include "engine/resources/resources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "engine/resources/gltf_mesh_loader.h"
#include "engine/resources/read_ahead_access.h"
#include "engine/scene/mesh_filter.h"

namespace hl {

namespace {
// A key present with a null value in templates or meshes means the load was tried and failed,
// which differs from an absent key.
struct Caches {
  bool rootsChosen = false;
  std::unordered_map<std::string, std::unique_ptr<GameObject>> templates;
  std::unordered_map<std::string, MeshPtr> meshes;
  std::set<std::string> loadingTemplates;  // guards against a template that contains itself
  std::set<std::string> reported;          // each missing resource is reported once
  // Data files a background load read ahead, handed out once each.
  struct ReadAheadJson {
    nlohmann::json data;
    std::string where;
    std::shared_ptr<const AssetSource> source;
  };
  std::unordered_map<std::string, ReadAheadJson> readAhead;
};
Caches& C() {
  static auto* caches = new Caches;  // never destroyed: templates outlive static teardown order
  return *caches;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
// "/a/b/c" -> "/a/b"; "c" -> "".
std::string ParentOf(const std::string& path) {
  // A slash at index 0 is kept, so "/a" gives "/" and not an empty string, which would mean that
  // there is no parent.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}
}  // namespace

void Resources::SetRoots(const std::vector<std::string>& roots) {
  std::vector<std::string> problems;
  AssetFiles::Use(roots, &problems);
  for (const std::string& p : problems) Log::Error(p);
  // Set even when the list is empty or a source had problems, so a later lookup does not replace
  // an explicit choice with the defaults.
  C().rootsChosen = true;
}
std::vector<std::string> Resources::Roots() { return AssetFiles::Paths(); }

void Resources::UseDefaultRoots(const std::string& executable, const std::vector<std::string>& chosen) {
  if (!chosen.empty()) {
    SetRoots(chosen);
    return;
  }
  // The environment's folders, each on its own; else an installed game's pack
  // (<prefix>/bin/hazard-lane with <prefix>/share/hazard-lane/hazard-lane.pack, or a pack beside
  // the executable); else the folders this build was made from (build/<preset>/bin/hazard-lane
  // with assets beside or above it).
  char real[PATH_MAX];
  // Symlinks are resolved first, so the folders below are derived from where the binary really
  // lies. If that fails, the path is used as given.
  std::string exe = ::realpath(executable.c_str(), real) ? std::string(real) : executable;
  std::string bin = ParentOf(exe);
  std::string buildDir = ParentOf(bin);
  std::string assets, baked;
  // A variable that is set but empty counts as unset.
  if (const char* a = std::getenv("HL_ASSETS_DIR"); a && *a) assets = a;
  if (const char* b = std::getenv("HL_BAKED_DIR"); b && *b) baked = b;
  // One variable is enough to rule out the packs; the folder it leaves open is then filled from
  // the fallbacks below.
  if (assets.empty() && baked.empty()) {
    for (const std::string& pack : {buildDir + "/share/hazard-lane/hazard-lane.pack", bin + "/hazard-lane.pack"})
      if (IsFile(pack)) {
        SetRoots({pack});
        return;
      }
  }
#if defined(HL_DEFAULT_ASSETS_DIR) && defined(HL_DEFAULT_BAKED_DIR)
  // Paths fixed at build time may not exist on the machine running the program, hence the folder
  // check.
  if (assets.empty() && IsFolder(HL_DEFAULT_ASSETS_DIR)) assets = HL_DEFAULT_ASSETS_DIR;
  if (baked.empty() && IsFolder(HL_DEFAULT_BAKED_DIR)) baked = HL_DEFAULT_BAKED_DIR;
#endif
  // For /src/build/debug/bin/hazard-lane, buildDir is /src/build/debug and the first candidate is
  // /src/assets. The last candidate depends on the working directory.
  if (assets.empty())
    for (const std::string& candidate : {ParentOf(ParentOf(buildDir)) + "/assets", bin + "/assets", std::string("assets")})
      if (IsFolder(candidate)) {
        assets = candidate;
        break;
      }
  if (baked.empty() && IsFolder(buildDir + "/assets")) baked = buildDir + "/assets";
  std::vector<std::string> roots;
  if (!assets.empty()) roots.push_back(assets);
  // The order is the search order, and one folder serving as both is listed once.
  if (!baked.empty() && baked != assets) roots.push_back(baked);
  SetRoots(roots);
}

// Works on the text alone and touches no cache, which lets the loading thread call it too.
bool Resources::IsSafePath(std::string_view p, std::string* error) {
  auto refuse = [&](const char* why) {
    if (error) *error = "resource path '" + std::string(p) + "' " + why;
    return false;
  };
  if (p.empty()) return refuse("is empty");
  // File calls taking C strings would stop at the NUL and open another name than the one checked
  // here.
  if (p.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
  if (p.front() == '/' || p.front() == '~') return refuse("is absolute; it must stay under assets/");
  if (p.find('\\') != std::string_view::npos || p.find(':') != std::string_view::npos)
    return refuse("contains '\\' or ':'; it must stay under assets/");
  size_t start = 0;
  // Parts are compared whole: "a/../b" is refused, while "a..b" passes. The <= lets a trailing
  // slash end the walk with an empty part: for "Props/" start reaches 6, the size, and the loop
  // breaks there.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return refuse("leaves assets/ ('..')");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<AssetRef> Resources::FindWith(std::string_view resourcePath, const std::vector<std::string>& extensions,
                                            std::string* error) {
  if (!IsSafePath(resourcePath, error)) return std::nullopt;
  // Nobody chose the sources (a tool, a test): the ones this build knows.
  if (!C().rootsChosen) {
    char exe[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    UseDefaultRoots(n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string());
  }
  auto found = AssetFiles::Find(resourcePath, extensions);
  if (!found && error) *error = "no file for resource path '" + std::string(resourcePath) + "'";
  return found;
}

std::optional<AssetData> Resources::ReadWith(std::string_view resourcePath, const std::vector<std::string>& extensions,
                                             std::string* error) {
  auto ref = FindWith(resourcePath, extensions, error);
  if (!ref) return std::nullopt;
  AssetData data;
  std::string why;
  if (!AssetFiles::Read(*ref, data, why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  return data;
}

std::optional<AssetRef> Resources::Find(std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
                                        std::string* error) {
  std::vector<std::string> exts(extensions.begin(), extensions.end());
  return FindWith(resourcePath, exts, error);
}

std::optional<AssetData> Resources::Read(std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
                                         std::string* error) {
  std::vector<std::string> exts(extensions.begin(), extensions.end());
  return ReadWith(resourcePath, exts, error);
}

// One set of paths serves templates, meshes and the typed loads, so a path already reported as one
// kind stays silent when it fails as another. With whyNot nothing is logged here; the caller has
// to pass the text on.
void Resources::ReportMissing(std::string_view resourcePath, std::string_view error, std::string* whyNot) {
  std::string key(resourcePath);
  bool first = C().reported.insert(key).second;
  std::string text = error.empty() ? "cannot load resource '" + key + "'" : std::string(error);
  if (whyNot)
    *whyNot = first ? text : std::string();
  else if (first)
    Log::Error(text);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath, std::string* error, std::string* where,
                                                  std::shared_ptr<const AssetSource>* source) {
  // An entry read ahead is moved out and erased, so a second request for the same path reads the
  // file again.
  if (auto it = C().readAhead.find(std::string(resourcePath)); it != C().readAhead.end()) {
    std::optional<nlohmann::json> data = std::move(it->second.data);
    if (where) *where = it->second.where;
    if (source) *source = it->second.source;
    C().readAhead.erase(it);
    return data;
  }
  std::string err;
  auto ref = Find(resourcePath, {".json"}, &err);
  AssetData file;
  // A failed read is folded into the not-found branch, with err holding the reason.
  if (ref && !AssetFiles::Read(*ref, file, err)) ref.reset();
  if (!ref) {
    if (error) *error = err;
    return std::nullopt;
  }
  // Filled in before parsing, so a caller that gets no data can still tell a broken file from an
  // absent one. LoadTemplate relies on this.
  if (where) *where = file.where;
  if (source) *source = ref->source;
  try {
    return nlohmann::json::parse(file.bytes.begin(), file.bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 1: syntax error ..."
    std::string detail = e.what();
    if (size_t at = detail.find(" at line "); at != std::string::npos) detail = detail.substr(at + 1);
    if (error) *error = file.where + ": not valid JSON (" + detail + ")";
    return std::nullopt;
  }
}

TemplateRef Resources::LoadTemplate(std::string_view resourcePath, std::string* whyNot) {
  std::string key(resourcePath);
  auto& c = C();
  if (whyNot) whyNot->clear();
  if (auto it = c.templates.find(key); it != c.templates.end()) return it->second.get();
  // The key is in this set only while its template is being built, so meeting it here means the
  // build came back to its own path. Null is returned without being cached, because the outer call
  // will store its result under this key.
  if (c.loadingTemplates.count(key)) {
    ReportMissing(key, "template '" + key + "' contains itself", whyNot);
    return nullptr;
  }
  std::string error;
  std::unique_ptr<GameObject> built;
  std::string file;
  auto data = LoadJson(key, &error, &file);
  // A model is considered only if no JSON file was read. A malformed JSON file leaves its name in
  // `file`, so its error is reported and not hidden by a model of the same path.
  if (!data && file.empty() && Find(key, {".gltf", ".glb"})) {
    // A bare model serves as a template of one object showing its mesh.
    if (MeshPtr mesh = LoadMesh(key, whyNot)) {
      // "Props/Bob" names the object "Bob". Without a slash, npos + 1 wraps to 0 and the whole key
      // is used.
      built = GameObject::CreateTemplate(key.substr(key.find_last_of('/') + 1));
      built->AddComponent<MeshFilter>()->sharedMesh = mesh;
    }
    GameObject* raw = built.get();
    c.templates[key] = std::move(built);
    return raw;
  }
  if (data) {
    c.loadingTemplates.insert(key);
    built = DataLoader::BuildTemplate(*data, file);
    c.loadingTemplates.erase(key);
  } else {
    ReportMissing(key, error, whyNot);
  }
  // The raw pointer is taken before the move empties built; the cache keeps ownership.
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
  // Both steps write to the same error, so the report below names whichever failed.
  if (auto file = Read(key, {".gltf", ".glb"}, &error)) mesh = LoadGltfMesh(*file, error);
  if (!mesh) ReportMissing(key, error, whyNot);
  c.meshes[key] = mesh;
  return mesh;
}

// Entries must keep their positions: a read-ahead stores an index into its copy of this list, and
// its final step uses that index on the list itself.
std::vector<Resources::ThreadSafeKind>& Resources::ThreadSafeKinds() {
  static auto* kinds = new std::vector<ThreadSafeKind>;
  return *kinds;
}

void ReadAheadAccess::AdoptJson(const std::string& key, nlohmann::json data, std::string where,
                                std::shared_ptr<const AssetSource> source) {
  // Once the template is cached, even as a failure, LoadTemplate no longer asks for its JSON, and
  // the data would just sit here.
  if (!C().templates.count(key))
    C().readAhead.try_emplace(key, Caches::ReadAheadJson{std::move(data), std::move(where), std::move(source)});
}
// A mesh the main thread loaded in the meantime stays, so later callers share the one already
// handed out.
void ReadAheadAccess::AdoptMesh(const std::string& key, MeshPtr mesh) { C().meshes.try_emplace(key, std::move(mesh)); }
const std::vector<Resources::ThreadSafeKind>& ReadAheadAccess::Kinds() { return Resources::ThreadSafeKinds(); }

// Destroys the templates that LoadTemplate handed out, so none may still be in use. Failures can
// be retried and reported again afterwards. The chosen roots and the typed caches behind Load<T>
// are kept.
void Resources::ClearCache() {
  C().readAhead.clear();
  C().templates.clear();
  C().meshes.clear();
  C().reported.clear();
}

}  // namespace hl
