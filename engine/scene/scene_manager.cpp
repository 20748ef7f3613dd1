#include "engine/scene/scene.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/report.h"

namespace hl {
namespace {

struct PendingDestroy {
  RefBase target;
  bool isObject;
  double at;
};

struct State {
  struct Registered {
    int buildIndex;
    SceneManager::SceneBuilder builder;
    SceneManager::ScenePreparer preparer;
  };
  std::map<std::string, Registered> registry;
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", -1);
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  // Enabled components with per-frame work, in enable order; destroyed or disabled ones (and
  // ones found to have no such work) leave a null hole.
  struct UpdateList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  UpdateList updates, lateUpdates;
  size_t enabled = 0;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<PendingDestroy> destroys;
  std::string pendingLoad;
  // One background load. Only `prepared` and `finish` cross threads: the loader thread writes
  // `finish` and then sets `prepared`; the main thread reads `finish` only after seeing it set
  // (and after joining).
  struct Preparation {
    ~Preparation() {
      cancelled = true;
      if (thread.joinable()) thread.join();
    }
    std::atomic<bool> cancelled{false};
    std::atomic<bool> prepared{false};
    std::function<void()> finish;
    std::string failure;  // what the work threw (written before `prepared`, like `finish`)
    std::thread thread;
    // The browser has no threads: the preparer waits here and runs on the main thread at the
    // end of a later step (see RunPreparationWithoutThreads).
    SceneManager::BackgroundWork waiting;
    bool stepSeen = false;
  };
  struct Async {
    std::shared_ptr<SceneManager::AsyncLoad> handle;
    std::string name;
    std::shared_ptr<Preparation> preparation;
    bool reportedLoaded = false;
  };
  std::vector<Async> asyncLoads;
};

State& S() {
  static auto* state = new State;  // never destroyed; see RoutineScheduler::Main
  return *state;
}

// Report names are lower case: "launch", "game".
std::string ReportName(const std::string& scene) {
  std::string out = scene;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void ReportScene(const std::string& scene, const char* state) {
  Report::Emit("scene", {{"name", ReportName(scene)}, {"state", state}});
}

void Join(State::Preparation& p) {
  if (p.thread.joinable()) p.thread.join();
}

// The preparation's work, on whichever thread runs it; what it throws is kept for the main thread.
void RunWork(State::Preparation& p, const SceneManager::BackgroundWork& work) {
  try {
    p.finish = work(p.cancelled);
  } catch (const std::exception& e) {
    p.failure = e.what();
  } catch (...) {
    p.failure = "an unknown exception";
  }
}

#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;  // a plain static server gives the page no SharedArrayBuffer
#else
constexpr bool kThreads = true;
#endif

// Without threads the read-ahead runs between two steps, one step after the load was asked
// for (as a thread would have started then), or at once when activation is allowed sooner.
void RunPreparationWithoutThreads(State::Preparation& p, bool activationAllowed) {
  if (!p.waiting) return;
  if (!p.stepSeen && !activationAllowed) {
    p.stepSeen = true;
    return;
  }
  auto work = std::move(p.waiting);
  p.waiting = nullptr;
  RunWork(p, work);
  p.prepared.store(true, std::memory_order_release);
}

}  // namespace

Scene::~Scene() = default;

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(root));
  raw->SetSceneRecursive(this);
  raw->NoteArrivalRecursive();
  raw->transform().MarkDirty();
  raw->RefreshActive();
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// Pushing in reverse makes the first root and first child come off the stack first. Children are
// pushed after fn returns, so ones it adds to the current object are visited too. fn must not free
// objects still waiting on the stack.
void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    fn(*o);
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
}

void SceneManager::RegisterScene(std::string name, int buildIndex, SceneBuilder builder, ScenePreparer preparer) {
  S().registry[std::move(name)] = {buildIndex, std::move(builder), std::move(preparer)};
}

Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }

void SceneManager::LoadScene(const std::string& name) {
  if (!S().registry.count(name)) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return;
  }
  S().pendingLoad = name;
}

void SceneManager::LoadScene(int buildIndex) {
  for (auto& [name, reg] : S().registry)
    if (reg.buildIndex == buildIndex) return LoadScene(name);
  Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
}

std::shared_ptr<SceneManager::AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  for (auto& [name, reg] : S().registry)
    if (reg.buildIndex == buildIndex) {
      auto handle = std::make_shared<AsyncLoad>();
      auto preparation = std::make_shared<State::Preparation>();
      ReportScene(name, "loading");
      if (BackgroundWork work = reg.preparer ? reg.preparer() : BackgroundWork{}; work && !kThreads) {
        preparation->waiting = std::move(work);
      } else if (work) {
        preparation->thread = std::thread([p = preparation.get(), work = std::move(work)] {
          RunWork(*p, work);
          p->prepared.store(true, std::memory_order_release);
        });
      } else {
        preparation->prepared = true;  // nothing to read ahead: ready at once
      }
      S().asyncLoads.push_back({handle, name, std::move(preparation)});
      return handle;
    }
  Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
  return nullptr;
}

namespace {
// `slot` is the component's place in `list`, or -1.
void JoinList(State::UpdateList& list, Component& c, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(list.items.size());
  list.items.push_back(&c);
}
void LeaveList(State::UpdateList& list, int& slot) {
  if (slot < 0) return;
  // Leaving a hole instead of erasing keeps the other components' slots right and lets a running
  // update loop carry on by index.
  list.items[slot] = nullptr;
  ++list.holes;
  slot = -1;
}
// Keeps the list dense; slots are renumbered.
template <class SlotOf>
void CompactList(State::UpdateList& list, SlotOf slotOf) {
  // Waits until twice the holes reach the size plus 8: a list of 20 is compacted at 14 holes (28
  // against 28) but not at 13, and one shorter than 8 never is. This spreads the cost of
  // renumbering.
  if (list.holes * 2 < list.items.size() + 8) return;
  size_t w = 0;
  for (Component* c : list.items)
    if (c) {
      slotOf(*c) = static_cast<int>(w);
      list.items[w++] = c;
    }
  list.items.resize(w);
  list.holes = 0;
}
}  // namespace

// The component is fully listed before OnEnable runs, so a hook that disables it again finds slots
// to leave and a count to lower. Re-enabling before the first Start queues it twice; RunStarts
// skips the second entry through started_.
void SceneManager::Enable(Component& c) {
  c.enableCalled_ = true;
  ++S().enabled;
  if (!c.noUpdate_) JoinList(S().updates, c, c.updateSlot_);
  if (!c.noLateUpdate_) JoinList(S().lateUpdates, c, c.lateUpdateSlot_);
  if (!c.started_) S().pendingStarts.emplace_back(&c);
  c.OnEnable();
}

void SceneManager::Disable(Component& c) {
  c.enableCalled_ = false;
  --S().enabled;
  LeaveList(S().updates, c.updateSlot_);
  LeaveList(S().lateUpdates, c.lateUpdateSlot_);
  c.OnDisable();
}

void SceneManager::RunStarts() {
  auto& s = S();
  // Starts may enable more components; those start in this pass too.
  while (!s.pendingStarts.empty()) {
    // Start may enable components, which appends to pendingStarts; moving the batch out keeps the
    // vector being looped over unchanged.
    auto batch = std::move(s.pendingStarts);
    s.pendingStarts.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || c->destroyed_) continue;
      if (!c->enableCalled_) continue;  // disabled before its first frame: starts when enabled again
      // Set before the call, so a Start that disables and re-enables its own component doesn't
      // queue another Start.
      c->started_ = true;
      c->Start();
    }
  }
}

void SceneManager::RunUpdates() {
  auto& list = S().updates;
  // The size is fixed up front: components enabled during this pass land beyond it and wait for a
  // later frame. Access is by index because such appending may reallocate the vector.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_) continue;
    c->Update();
    // (Still in its slot means still alive: a destroyed component leaves a hole.)
    if (list.items[i] == c && c->noUpdate_) LeaveList(list, c->updateSlot_);
  }
}

void SceneManager::RunLateUpdates() {
  auto& list = S().lateUpdates;
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_) continue;
    c->LateUpdate();
    if (list.items[i] == c && c->noLateUpdate_) LeaveList(list, c->lateUpdateSlot_);
  }
  // Both lists are compacted here, after their loops, since renumbering in mid-pass would make a
  // loop skip components.
  CompactList(S().updates, [](Component& c) -> int& { return c.updateSlot_; });
  CompactList(list, [](Component& c) -> int& { return c.lateUpdateSlot_; });
}

size_t SceneManager::UpdateCount() { return S().enabled; }

// A delayed request doesn't set destroyQueued_, so a later immediate one still goes through; the
// entry that comes due second finds its target expired. A negative delay counts as zero.
void SceneManager::QueueDestroy(GameObject* o, float delay) {
  if (o->destroyQueued_) return;
  if (delay <= 0) o->destroyQueued_ = true;
  S().destroys.push_back({RefBase(o), true, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void SceneManager::QueueDestroy(Component* c, float delay) {
  if (c->destroyQueued_) return;
  if (delay <= 0) c->destroyQueued_ = true;
  S().destroys.push_back({RefBase(c), false, Time::timeAsDouble() + std::max(0.0f, delay)});
}

namespace {
void CollectPreOrder(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectPreOrder(*o.child(i), out);
}
}  // namespace

void SceneManager::DestroyNow(GameObject* o) {
  // Deactivate (OnDisable, routines stop), then OnDestroy for what woke, then free.
  o->destroyQueued_ = true;
  o->RefreshActive();
  // The whole tree is collected first and freed last, so OnDestroy hooks can still reach parents,
  // children and sibling components.
  std::vector<GameObject*> all;
  CollectPreOrder(*o, all);
  for (GameObject* g : all) {
    g->destroyQueued_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  std::unique_ptr<GameObject> owned;
  if (o->parent_)
    owned = o->parent_->ReleaseChild(o);
  else if (o->scene_)
    owned = o->scene_->ReleaseRoot(o);
  // A detached template is owned by whoever made it; it is only marked here.
}

// Erasing from the owner's list frees the component, so the hooks run first, OnDisable before
// OnDestroy, and c must not be used afterwards. One that never woke gets no OnDestroy.
void SceneManager::DestroyNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enableCalled_) Disable(*c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  auto& list = c->gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void SceneManager::EndOfFrame() {
  auto& s = S();
  // Destructions may queue more destructions; run until none are due.
  for (int guard = 0; guard < 64; ++guard) {
    const double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    auto it = std::partition(s.destroys.begin(), s.destroys.end(),
                             [&](const PendingDestroy& d) { return d.at > now + 1e-9 && d.target; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(s.destroys.end()));
    s.destroys.erase(it, s.destroys.end());
    if (due.empty()) break;
    for (auto& d : due) {
      Object* target = d.target.GetObject();
      if (!target) continue;
      if (d.isObject)
        DestroyNow(static_cast<GameObject*>(target));
      else
        DestroyNow(static_cast<Component*>(target));
    }
  }

  // A load nobody holds any more and never allowed to come is dropped, with what it read.
  std::erase_if(s.asyncLoads, [](State::Async& a) {
    if (a.handle.use_count() > 1 || a.handle->allowSceneActivation) return false;
    a.preparation->cancelled = true;
    if (!a.preparation->prepared.load(std::memory_order_acquire)) return false;  // gone once it stops
    Join(*a.preparation);
    return true;
  });
  for (auto& a : s.asyncLoads) {
    RunPreparationWithoutThreads(*a.preparation, a.handle->allowSceneActivation);
    // Once activation is allowed the scene comes on this frame: a preparation still running is
    // waited for here. Runs then stay the same whatever the disk's speed (the same input gives
    // the same frames), and the wait is short, since reading started long before.
    if (a.handle->allowSceneActivation && !a.preparation->prepared.load(std::memory_order_acquire)) Join(*a.preparation);
    if (!a.preparation->prepared.load(std::memory_order_acquire)) continue;
    if (!a.preparation->failure.empty()) {
      Join(*a.preparation);
      Log::Error("scene " + a.name + ": reading it ahead failed (" + a.preparation->failure +
                 "); it will be built from the files as they are read");
      a.preparation->failure.clear();
      a.preparation->finish = nullptr;
    }
    a.handle->progress = 0.9f;
    // The report says so on the frame activation is allowed, never on the frame the reading
    // happened to end: the same input gives the same report lines on any disk.
    if (!a.reportedLoaded && a.handle->allowSceneActivation) {
      a.reportedLoaded = true;
      ReportScene(a.name, "loaded");
    }
    if (a.handle->allowSceneActivation && s.pendingLoad.empty()) s.pendingLoad = a.name;
  }
  if (!s.pendingLoad.empty()) ActivatePending();
}

void SceneManager::ActivatePending() {
  auto& s = S();
  std::string name = std::move(s.pendingLoad);
  // Cleared before any hook or builder runs, so a LoadScene they call is kept for the next
  // EndOfFrame. A moved-from string isn't guaranteed to be empty.
  s.pendingLoad.clear();
  auto reg = s.registry.find(name);
  if (reg == s.registry.end()) return;
  // What a background load read ahead goes into the caches before anything is built.
  for (auto& a : s.asyncLoads)
    if (a.name == name && a.handle->allowSceneActivation && a.preparation->prepared) {
      Join(*a.preparation);
      if (auto finish = std::move(a.preparation->finish)) finish();
    }
  // The old scene goes first, with everything in it.
  std::unique_ptr<Scene> old = std::move(s.active);
  // The new scene is installed before the old objects go, so ActiveScene() has something to return
  // while their hooks run.
  s.active = std::make_unique<Scene>(name, reg->second.buildIndex);
  if (old) {
    while (old->rootCount() > 0) DestroyNow(old->root(old->rootCount() - 1));
  }
  reg->second.builder(*s.active);
  ReportScene(name, "activated");
  // Loads of this scene that were allowed to activate complete together, even when a plain
  // LoadScene caused the switch; one without permission stays listed.
  for (auto& a : s.asyncLoads)
    if (a.name == name && a.handle->allowSceneActivation && a.preparation->prepared) {
      a.handle->isDone = true;
      a.handle->progress = 1;
    }
  std::erase_if(s.asyncLoads, [](const State::Async& a) { return a.handle->isDone; });
}

// Ignores null, children and detached objects. AdoptRoot isn't used because neither the pose nor
// the active state changes, so nothing needs marking dirty or waking.
void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->parent() || !object->scene()) return;
  Scene* from = object->scene();
  Scene& to = SceneManager::PersistentScene();
  if (from == &to) return;
  auto owned = from->ReleaseRoot(object);
  if (!owned) return;
  to.roots_.push_back(std::move(owned));
  object->SetSceneRecursive(&to);
}

void SceneManager::ForEachLoadedObject(const std::function<void(GameObject&)>& fn) {
  S().persistent->ForEachObject(fn);
  S().active->ForEachObject(fn);
}

void SceneManager::BroadcastApplicationPause(bool paused) {
  ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (c->isActiveAndEnabled()) ComponentDispatch::ApplicationPause(*c, paused);
    }
  });
}

void SceneManager::BroadcastApplicationQuit() {
  ForEachLoadedObject([&](GameObject& o) {
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) ComponentDispatch::ApplicationQuit(*c);
  });
}

// Objects are destroyed first, while the lists their hooks use are still whole; whatever those
// hooks queued is then dropped. Registered scenes stay registered, and cancelled loads never run
// their finish step.
void SceneManager::Reset() {
  auto& s = S();
  for (Scene* scene : {s.active.get(), s.persistent.get()})
    while (scene->rootCount() > 0) DestroyNow(scene->root(scene->rootCount() - 1));
  s.active = std::make_unique<Scene>("Untitled", -1);
  s.updates.items.clear();
  s.updates.holes = 0;
  s.lateUpdates.items.clear();
  s.lateUpdates.holes = 0;
  s.enabled = 0;
  s.pendingStarts.clear();
  s.destroys.clear();
  s.pendingLoad.clear();
  JoinBackgroundLoads(/*cancel=*/true);
  s.asyncLoads.clear();
  RoutineScheduler::Main().Clear();
}

void SceneManager::JoinBackgroundLoads(bool cancel) {
  for (auto& a : S().asyncLoads) {
    if (cancel) a.preparation->cancelled = true;
    Join(*a.preparation);
  }
}

}  // namespace hl
