#pragma once
// Scene: the roots of one loaded scene. SceneManager: the loaded scenes, the frame phases that
// drive components, deferred destruction and scene loading.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace hl {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }
  // Every object of the scene, depth-first (for searches and tests).
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // Engine use: a detached tree becomes a root of this scene (and wakes if active).
  void AdoptRoot(std::unique_ptr<GameObject> root);

 private:
  friend class GameObject;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject*);
  friend class Transform;
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
 public:
  // Builds a scene's objects into the (empty) scene it is given.
  using SceneBuilder = std::function<void(Scene&)>;
  // Work a background load does off the main thread: read and decode what the scene needs.
  // It must touch no scene object, no main-thread cache and no shared table; it returns the step
  // that hands its results over on the main thread just before the builder runs (or nothing).
  // `cancelled` turns true when the app quits mid-load or the load is dropped; the work should
  // then return soon. An exception it throws is one error naming the scene: the results are
  // dropped and the scene, when activated, is built from the main thread's own reads.
  using BackgroundWork = std::function<std::function<void()>(const std::atomic<bool>& cancelled)>;
  // Runs on the main thread as a background load begins: copies what the work will need from
  // shared tables into it, and returns it.
  using ScenePreparer = std::function<BackgroundWork()>;
  static void RegisterScene(std::string name, int buildIndex, SceneBuilder builder, ScenePreparer preparer = {});

  static Scene& ActiveScene();
  // Replaces the active scene: every object not kept alive is destroyed, then the new
  // scene's objects are built and woken.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Begins a background load: the scene's preparer runs on a thread of its own; once it has
  // finished, `progress` reads 0.9. The scene is built (replacing the active one) at the end of
  // the first frame on which `allowSceneActivation` is set — waiting there for a preparation
  // still running, so the frame it comes on never depends on the disk's speed; then `isDone` is
  // true. Null for an unknown scene. A load whose handle is let go before it was allowed to
  // activate is dropped: its work is cancelled and what it read is freed.
  struct AsyncLoad {
    bool allowSceneActivation = false;
    bool isDone = false;
    float progress = 0;
  };
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // Waits for every background preparation still running (asking them to stop first when
  // `cancel`); used at quit so no thread outlives the app.
  static void JoinBackgroundLoads(bool cancel);

  // Frame phases, in loop order.
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  // End of frame: deferred and due destructions, pending scene activation.
  static void EndOfFrame();

  static void BroadcastApplicationPause(bool paused);
  static void BroadcastApplicationQuit();

  // Destroys every scene and object (tests, shutdown).
  static void Reset();
  static void ForEachLoadedObject(const std::function<void(GameObject&)>& fn);
  static size_t UpdateCount();

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend void DontDestroyOnLoad(GameObject*);

  static void Enable(Component& c);
  static void Disable(Component& c);
  static void QueueDestroy(GameObject* o, float delay);
  static void QueueDestroy(Component* c, float delay);
  static Scene& PersistentScene();
  static void DestroyNow(GameObject* o);
  static void DestroyNow(Component* c);
  static void ActivatePending();
};

}  // namespace hl
