#pragma once
// Loading by resource path: "PlayerSkinTextures/3", "Audios/Win", "Props/Bob". A resource path is
// relative to the asset folders (the designer's assets/ and the baker's output), has no
// extension, and may never leave them: absolute paths, "..", backslashes and drive letters are
// refused with one clear message. Loaded resources are cached for the life of the app.
#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/mesh.h"
#include "engine/resources/component_registry.h"

namespace hl {

class Resources {
 public:
  // Asset folders, searched in order (designer's assets first, then baked ones).
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();
  // Finds the default roots: $HL_ASSETS_DIR / $HL_BAKED_DIR, else next to the executable.
  static void UseDefaultRoots(const std::filesystem::path& executable);

  // Checks a resource path; on refusal `error` says why.
  static bool IsSafePath(std::string_view resourcePath, std::string* error = nullptr);
  // The file for a resource path with one of the extensions (".json", ".png", ...).
  static std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                                   std::initializer_list<std::string_view> extensions,
                                                   std::string* error = nullptr);

  // `file`, when given, receives the file that was read (for messages that name it).
  static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error = nullptr,
                                                std::filesystem::path* file = nullptr);
  // A template (data file of one object tree), built once and kept detached.
  // A failure is logged once per path. With `whyNot`, it is handed to the caller instead (who
  // names its own file and field): the reason on the first failure of that path, empty after.
  static TemplateRef LoadTemplate(std::string_view resourcePath, std::string* whyNot = nullptr);
  static MeshPtr LoadMesh(std::string_view resourcePath, std::string* whyNot = nullptr);

  // Loaders for kinds that live in other modules (textures, clips), installed by the app:
  // each maps a resource path to a loaded object, or null with a message.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& error)>;

  // Typed cache for the installed kinds: Load<Texture>("Textures/Road").
  template <class T>
  static void InstallLoader(std::initializer_list<std::string_view> extensions, Loader<T> loader) {
    Slot<T>().extensions.assign(extensions.begin(), extensions.end());
    Slot<T>().loader = std::move(loader);
  }
  template <class T>
  static std::shared_ptr<T> Load(std::string_view resourcePath) {
    auto& slot = Slot<T>();
    std::string key(resourcePath);
    if (auto it = slot.cache.find(key); it != slot.cache.end()) return it->second;
    std::shared_ptr<T> loaded;
    if (slot.loader) {
      std::string error;
      auto file = FindWith(resourcePath, slot.extensions, &error);
      if (file) loaded = slot.loader(*file, error);
      if (!loaded) ReportMissing(resourcePath, error);
    } else {
      ReportMissing(resourcePath, "no loader installed for this kind");
    }
    slot.cache[key] = loaded;
    return loaded;
  }

  static void ClearCache();

  // Reading ahead for a background scene load. Called on the main thread, it copies the asset
  // folders and the thread-safe loaders, and returns the work for a loading thread: it reads the
  // data file at `resourcePath` and, transitively, every data file, texture and model its
  // strings name, touching no shared table. It logs nothing (what cannot be read is reported
  // when the main thread asks for it as usual). The step the work returns runs on the main
  // thread and puts what was read into the caches, where the scene build then finds it.
  using ReadAheadWork = std::function<std::function<void()>(const std::atomic<bool>& cancelled)>;
  static ReadAheadWork ReadAhead(std::string resourcePath);

  // Marks the loader of kind T as callable from a loading thread (it touches no shared state).
  template <class T>
  static void MarkThreadSafe() {
    auto& slot = Slot<T>();
    ThreadSafeKinds().push_back({slot.extensions,
                                 [&slot](const std::filesystem::path& f, std::string& e) -> std::shared_ptr<void> {
                                   return slot.loader ? slot.loader(f, e) : nullptr;
                                 },
                                 [&slot](const std::string& key, std::shared_ptr<void> v) {
                                   slot.cache.try_emplace(key, std::static_pointer_cast<T>(v));
                                 }});
  }

 private:
  struct ThreadSafeKind {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string&)> load;
    std::function<void(const std::string&, std::shared_ptr<void>)> adopt;
  };
  static std::vector<ThreadSafeKind>& ThreadSafeKinds();
  // The loading thread's part of ReadAhead, on its own copies.
  static std::function<void()> ReadAheadWith(const std::string& resourcePath,
                                             const std::vector<std::filesystem::path>& roots,
                                             const std::vector<ThreadSafeKind>& kinds, const std::atomic<bool>& cancelled);
  friend struct ReadAheadAccess;
  template <class T>
  struct LoaderSlot {
    std::vector<std::string> extensions;
    Loader<T> loader;
    std::unordered_map<std::string, std::shared_ptr<T>> cache;
  };
  template <class T>
  static LoaderSlot<T>& Slot() {
    static LoaderSlot<T> slot;
    return slot;
  }
  static std::optional<std::filesystem::path> FindWith(std::string_view resourcePath,
                                                       const std::vector<std::string>& extensions, std::string* error);
  static void ReportMissing(std::string_view resourcePath, std::string_view error, std::string* whyNot = nullptr);
};

}  // namespace hl
