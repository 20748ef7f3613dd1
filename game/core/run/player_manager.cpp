#include "game/core/run/player_manager.h"

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/level/collision_layers.h"
#include "game/core/run/game_manager.h"
#include "game/core/run/player.h"

namespace hl {

void PlayerManager::OnLevelBegin(RoadPath* roadPath) {
  if (Player* old = curPlayer.get()) {
    // The old car leaves at the end of the frame; hide it now so it neither shows nor collides.
    old->gameObject().SetActive(false);
    Destroy(&old->gameObject());
  }
  curPlayer = nullptr;
  if (playerTemplate) {
    GameObject& car = Instantiate(*playerTemplate);
    curPlayer = car.GetComponent<Player>();
    CollisionLayers::AssignCar(car);
  }
  if (Player* p = curPlayer.get()) p->OnLevelBegin(roadPath);
  canControl = false;
  bool bonus = GameManager::Instance && GameManager::Instance->isBonusLevel;
  maxSpeed = bonus ? BonusMaxSpeed : CommonMaxSpeed;
}

void PlayerManager::OnGameStart() {
  canControl = true;
  if (Player* p = curPlayer.get()) p->OnGameStart();
}

void PlayerManager::OnReachFinal() {
  canControl = false;
  if (Player* p = curPlayer.get()) p->OnReachFinal();
}

void PlayerManager::OnRevive() {
  Player* p = curPlayer.get();
  if (!p) return;
  p->OnRevive();
  p->gameObject().SetActive(true);
  canControl = true;
}

void PlayerManager::OnLevelFinish() {
  if (Player* p = curPlayer.get()) p->OnLevelFinish();
}

void PlayerManager::Update() {
  GameManager* gm = GameManager::Instance;
  Player* p = curPlayer.get();
  if (!gm || !gm->hasStart || !canControl || !p) return;
  // Any touch drives, except one that began on a widget (a button press is not a hold).
  if (Input::GetMouseButton(0) && !UiSystem::pressTaken() && p->gameObject().activeInHierarchy())
    p->SetSpeed(Math::Lerp(p->Speed(), maxSpeed, AccelerateShare));
  else
    p->SetSpeed(Math::Lerp(p->Speed(), 0.0f, BrakeShare));
}

}  // namespace hl
