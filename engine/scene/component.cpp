/*
 * Ties a component to its object's active state and to the main routine scheduler. Routines and
 * timed calls are registered with the component's address as owner and its life token, so one call
 * can drop them all. Enabling and disabling go through SceneManager, which this code calls when
 * the object is active in its hierarchy.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"

namespace hl {

Component::~Component() {
  RoutineScheduler::Main().StopAll(this);
  RoutineScheduler::Main().CancelInvoke(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// While the object is inactive just the flag changes, and GameObject::RefreshActive reads it on
// the next activation. Checking enableCalled_ keeps OnEnable and OnDisable paired.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (enabled && !enableCalled_)
    SceneManager::Enable(*this);
  else if (!enabled && enableCalled_)
    SceneManager::Disable(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  // A routine of an inactive object never starts.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return 0;
  return RoutineScheduler::Main().Start(this, LifeToken(), std::move(routine));
}
// Id 0 matches no routine, because the scheduler numbers from 1.
void Component::StopCoroutine(RoutineId id) { RoutineScheduler::Main().Stop(id); }
void Component::StopAllCoroutines() { RoutineScheduler::Main().StopAll(this); }

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
  RoutineScheduler::Main().Invoke(this, LifeToken(), std::move(name), std::move(fn), delay);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
  RoutineScheduler::Main().Invoke(this, LifeToken(), std::move(name), std::move(fn), delay, rate);
}
void Component::CancelInvoke() { RoutineScheduler::Main().CancelInvoke(this); }
void Component::CancelInvoke(const std::string& name) { RoutineScheduler::Main().CancelInvoke(this, name); }
bool Component::IsInvoking(const std::string& name) const { return RoutineScheduler::Main().IsInvoking(this, name); }

}  // namespace hl
