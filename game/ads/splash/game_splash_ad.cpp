/*
 * Runs the launch from a short wait to BeginGame, with the game scene loading behind a native ad.
 * Sequence asks for the ad at once when GameAd is initialised, otherwise GameAd_EventInitDone does
 * so later. A failed load, a time-out and a close all end in BeginGame, while a successful load
 * only stops the countdown and leaves the game waiting for the close.
 */
#include "game/ads/splash/game_splash_ad.h"

#include "engine/scene/game_object.h"
#include "game/ads/mediation/game_ad.h"

namespace hl {

void GameSplashAd::Start() { StartCoroutine(Sequence()); }

Routine GameSplashAd::Sequence() {
  if (UITimeout* t = timeoutLoad.get()) subscriptions_.emplace_back(t->EventTimeout, this, &GameSplashAd::TimeoutLoad_EventTimeout);
  if (AdMobNativeView* view = admob.get()) {
    subscriptions_.emplace_back(view->EventLoadEnd, this, &GameSplashAd::Admob_EventLoadEnd);
    subscriptions_.emplace_back(view->EventClose, this, &GameSplashAd::Admob_EventClose);
  }
  co_await WaitForSeconds(kStartDelay);
  // Started before the ad request, so a request that fails at once finds gameScene set when
  // BeginGame releases it.
  LoadGameScene();
  if (GameAd::ins && GameAd::ins->isInitSdk) {
    if (AdMobNativeView* view = admob.get()) view->LoadAd();
  } else {
    initDone_ = ScopedSubscription(GameAd::EventInitDone, this, &GameSplashAd::GameAd_EventInitDone);
  }
}

void GameSplashAd::LoadGameScene() {
  gameScene = SceneManager::LoadSceneAsync(kGameSceneBuildIndex);
  if (gameScene) gameScene->allowSceneActivation = false;
}

void GameSplashAd::GameAd_EventInitDone() {
  initDone_.Reset();
  if (AdMobNativeView* view = admob.get()) view->LoadAd();
}

void GameSplashAd::Admob_EventLoadEnd(bool isSucess) {
  if (UITimeout* t = timeoutLoad.get()) {
    t->gameObject().SetActive(false);
    t->End();
  }
  if (!isSucess) BeginGame();
}

void GameSplashAd::Admob_EventClose() { BeginGame(); }

void GameSplashAd::TimeoutLoad_EventTimeout() { BeginGame(); }

void GameSplashAd::BeginGame() {
  // Switching the view off runs its OnDisable, so a late load result no longer comes back here.
  if (AdMobNativeView* view = admob.get()) view->gameObject().SetActive(false);
  if (gameScene) gameScene->allowSceneActivation = true;
  if (GameAd* ad = GameAd::ins) {
    // Before initialisation the wish is left in isAutoLoadAll, which has every unit requested once
    // it completes.
    if (ad->isInitSdk)
      ad->ReqAllAd();
    else
      ad->isAutoLoadAll = true;
  }
}

}  // namespace hl
