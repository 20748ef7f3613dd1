// Handlers die with their component: a part of a running level that subscribed to the profile
// and to the ad system's static events, and is destroyed without unsubscribing, is never called.
#include <gtest/gtest.h>

#include "game/ads/mediation/game_ad.h"
#include "game/core/profile/player_data.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Listens in Awake and never removes itself.
class CoinWatcher : public Behaviour<CoinWatcher> {
 public:
  int* heard = nullptr;
  void OnCoins(int) { ++*heard; }
  void OnReward() { ++*heard; }

 protected:
  void Awake() override {
    PlayerData::GetInstance()->OnCoinChangedEvent.Add(this, &CoinWatcher::OnCoins);
    GameAd::EventUserRewardReceived.Add(this, &CoinWatcher::OnReward);
  }
};

TEST(SubscriptionsInPlay, AComponentDestroyedMidLevelHearsNothingMore) {
  test::LevelScene scene;
  int keptHeard = 0, goneHeard = 0;
  GameObject* car = &scene.gm().playerManager->curPlayer->gameObject();
  car->AddComponent<CoinWatcher>()->heard = &keptHeard;
  GameObject* gone = GameObject::Create("Watcher", &car->transform());
  gone->AddComponent<CoinWatcher>()->heard = &goneHeard;

  scene.gm().GameStart();
  scene.Seconds(1.0f);
  PlayerData::GetInstance()->SetCoin(PlayerData::GetInstance()->Coin() + 5);
  EXPECT_EQ(goneHeard, 1);

  Destroy(gone);
  scene.Seconds(1.0f);
  PlayerData::GetInstance()->SetCoin(PlayerData::GetInstance()->Coin() + 5);
  GameAd::EventUserRewardReceived.Invoke();
  EXPECT_EQ(goneHeard, 1);
  EXPECT_EQ(keptHeard, 3) << "the live one still hears both";
}

}  // namespace
