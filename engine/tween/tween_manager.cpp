/*
 * Forwards updates, resets and counts to the one shared pool, which holds all the tween state; the
 * manager has no data of its own.
 */
#include "engine/tween/tween_manager.h"

#include "engine/tween/tween_core.h"

namespace hl {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Update(float dt, float unscaledDt) { tween_detail::Pool::Get().Update(dt, unscaledDt); }
void TweenManager::Reset() { tween_detail::Pool::Get().Reset(); }
size_t TweenManager::ActiveCount() const { return tween_detail::Pool::Get().ActiveCount(); }
size_t TweenManager::Capacity() const { return tween_detail::Pool::Get().Capacity(); }

}  // namespace hl
