#pragma once
// Loading by resource path: "PlayerSkinTextures/3", "Audios/Win", "Props/Bob". A resource path is
// relative to the asset sources (the designer's assets/ and the baker's output, as folders or as
// one asset pack), has no extension, and may never leave them: absolute paths, "..", backslashes
// and drive letters are refused with one clear message. Every file is read through AssetFiles
// (engine/platform/asset_files.h). Loaded resources are cached for the life of the app.
#include <atomic>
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
#include "engine/platform/asset_files.h"
#include "engine/resources/component_registry.h"

namespace hl {

class Resources {
 public:
  // Asset sources, searched in order (designer's assets first, then baked ones): folders or
  // asset pack files. A pack that cannot be read is reported (one line) and left out.
  static void SetRoots(const std::vector<std::string>& roots);
  static std::vector<std::string> Roots();
  // The default sources: the `chosen` ones when given (--assets), else $HL_ASSETS_DIR /
  // $HL_BAKED_DIR, else an installed game's pack (<prefix>/share/hazard-lane/hazard-lane.pack
  // for <prefix>/bin/hazard-lane, or one beside the executable), else the folders this build was
  // made from.
  static void UseDefaultRoots(const std::string& executable, const std::vector<std::string>& chosen = {});

  // Checks a resource path; on refusal `error` says why.
  static bool IsSafePath(std::string_view resourcePath, std::string* error = nullptr);
  // The file for a resource path with one of the extensions (".json", ".png", ...).
  static std::optional<AssetRef> Find(std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
                                      std::string* error = nullptr);
  // The same file, read whole.
  static std::optional<AssetData> Read(std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
                                       std::string* error = nullptr);

  // `where`, when given, receives what messages call the file that was read (its path, or the
  // pack and the name in it); `source` the source it came from.
  static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error = nullptr,
                                                std::string* where = nullptr,
                                                std::shared_ptr<const AssetSource>* source = nullptr);
  // A template (data file of one object tree), built once and kept detached.
  // A failure is logged once per path. With `whyNot`, it is handed to the caller instead (who
  // names its own file and field): the reason on the first failure of that path, empty after.
  static TemplateRef LoadTemplate(std::string_view resourcePath, std::string* whyNot = nullptr);
  static MeshPtr LoadMesh(std::string_view resourcePath, std::string* whyNot = nullptr);

  // Loaders for kinds that live in other modules (textures, clips), installed by the app:
  // each turns a read file into a loaded object, or null with a message naming `file.where`.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const AssetData& file, std::string& error)>;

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
      auto file = ReadWith(resourcePath, slot.extensions, &error);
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
                                 [&slot](const AssetData& f, std::string& e) -> std::shared_ptr<void> {
                                   return slot.loader ? slot.loader(f, e) : nullptr;
                                 },
                                 [&slot](const std::string& key, std::shared_ptr<void> v) {
                                   slot.cache.try_emplace(key, std::static_pointer_cast<T>(v));
                                 }});
  }

 private:
  struct ThreadSafeKind {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetData&, std::string&)> load;
    std::function<void(const std::string&, std::shared_ptr<void>)> adopt;
  };
  static std::vector<ThreadSafeKind>& ThreadSafeKinds();
  // The loading thread's part of ReadAhead, on its own copies.
  static std::function<void()> ReadAheadWith(const std::string& resourcePath, const AssetFiles::SourceList& sources,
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
  static std::optional<AssetRef> FindWith(std::string_view resourcePath, const std::vector<std::string>& extensions,
                                          std::string* error);
  static std::optional<AssetData> ReadWith(std::string_view resourcePath, const std::vector<std::string>& extensions,
                                           std::string* error);
  static void ReportMissing(std::string_view resourcePath, std::string_view error, std::string* whyNot = nullptr);
};

}  // namespace hl
