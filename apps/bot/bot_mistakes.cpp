#include "apps/bot/bot_mistakes.h"

#include <algorithm>

#include "engine/path/road_path.h"
#include "engine/scene/game_object.h"
#include "game/core/run/game_manager.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"

namespace hl {

namespace {
// The bot starts holding blind this far before a chosen hazard and lets go this far past it.
constexpr float LeadIn = 4.0f;
constexpr float RunOut = 1.5f;
}  // namespace

void BotMistakes::Survey() {
  hazards_.clear();
  next_ = 0;
  drawnFor_ = static_cast<size_t>(-1);
  GameManager* gm = GameManager::Instance;
  RoadPath* path = gm && gm->levelManager ? gm->levelManager->curRoadPath.get() : nullptr;
  if (!path) return;
  for (GameObject* o : GameObject::FindGameObjectsWithTag("ObstacleItem"))
    hazards_.push_back(path->GetClosestDistanceAlongPath(o->transform().position()));
  std::sort(hazards_.begin(), hazards_.end());
}

bool BotMistakes::DriveBlind() {
  if (rate_ <= 0) return false;
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->hasStart || gm->hasReachFinal || gm->isBonusLevel || !gm->playerManager) return false;
  Player* car = gm->playerManager->curPlayer.get();
  PathFollower* follower = car ? car->GetPathFollower() : nullptr;
  RoadPath* path = gm->levelManager ? gm->levelManager->curRoadPath.get() : nullptr;
  if (!follower || !path) return false;
  // A new road or a new car (restart, next level): look at the road again.
  if (path != surveyedPath_ || car != surveyedCar_) {
    surveyedPath_ = path;
    surveyedCar_ = car;
    Survey();
  }
  const float at = follower->distanceTravelled;
  while (next_ < hazards_.size() && at > hazards_[next_] + RunOut) ++next_;
  if (next_ >= hazards_.size() || at < hazards_[next_] - LeadIn) return false;
  if (drawnFor_ != next_) {
    drawnFor_ = next_;
    blind_ = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate_;
  }
  return blind_;
}

}  // namespace hl
