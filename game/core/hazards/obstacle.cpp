#include "game/core/hazards/obstacle.h"

#include <string>

#include "engine/base/report.h"
#include "engine/physics/collider.h"
#include "engine/scene/mesh_filter.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/hazards/extentions.h"
#include "game/core/flow/run_flow.h"

namespace hl {

namespace {

// The name of the hazard group above `t`, for the run report (no log line when there is none).
std::string GroupName(Transform& t) {
  for (Transform* p = &t; p; p = p->parent())
    if (p->gameObject().CompareTag("ObstacleItem")) return p->gameObject().name();
  return "";
}

}  // namespace

void Obstacle::OnCollisionEnter(Collider& other) {
  RunFlow* flow = RunFlow::Current();
  if (!other.gameObject().CompareTag("Player") || hasCollide || !flow || flow->HasReachedFinal()) return;
  hasCollide = true;
  const bool bonus = flow->BonusLevelFlag();
  Report::Emit("obstacle_hit", {{"group", GroupName(transform())}, {"bonus", bonus}});

  if (bonus) {
    // Bonus levels: the part bursts harmlessly.
    if (auto* filter = GetComponent<MeshFilter>(); filter && EffectManager::Instance)
      EffectManager::Instance->PlayObstacleDieEffect(transform().position(), filter->sharedMesh);
    Destroy(&gameObject());
    return;
  }

  GameObject* car = other.gameObject().parent();
  flow->CarCrashed(car, Extentions::FindParentRecursivelyByTag(&transform(), "ObstacleItem"));
  if (EffectManager::Instance) EffectManager::Instance->PlayPlayerDieEffect(other.transform().position());
  if (car) car->SetActive(false);
}

}  // namespace hl
