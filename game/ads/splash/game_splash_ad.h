#pragma once
// GameSplashAd: the launch sequence with a native ad. One second after the launch scene starts
// it loads the game scene in the background with activation held back and asks the native ad
// view for an ad (once the ad client is initialised). The game begins — the view goes away, the
// game scene may activate and every ad unit is requested — when the ad failed, when the load
// countdown ran out first, or when the player closed the shown ad.
#include <memory>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/ads/splash/ui_timeout.h"

namespace hl {

class GameSplashAd : public Behaviour<GameSplashAd> {
 public:
  static constexpr float kStartDelay = 1.0f;      // seconds before the game scene starts loading
  static constexpr int kGameSceneBuildIndex = 1;

  Ref<UITimeout> timeoutLoad;
  Ref<AdMobNativeView> admob;
  std::shared_ptr<SceneManager::AsyncLoad> gameScene;

  // A template copy carries its registered fields only and starts a sequence of its own.

 protected:
  void Start() override;

 private:
  Routine Sequence();
  void LoadGameScene();
  void BeginGame();
  void GameAd_EventInitDone();
  void TimeoutLoad_EventTimeout();
  void Admob_EventLoadEnd(bool isSucess);
  void Admob_EventClose();

  std::vector<ScopedSubscription> subscriptions_;  // the countdown's and the view's, from the sequence on
  ScopedSubscription initDone_;                    // the core's, until its initialisation is done
};

}  // namespace hl
