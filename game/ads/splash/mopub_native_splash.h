#pragma once
// MopubNativeSplash: the third launch splash, on the MoPub native-splash plug-in (chosen with
// --splash mopub). One frame after the launch scene starts it loads the game scene in the
// background with activation held back and requests a splash through the plug-in wrapper; a
// loaded splash stops the countdown and is shown. The game begins when the load fails, the
// countdown runs out first, or the shown splash is closed; a splash that loads after that is
// destroyed unseen. The wrapper is destroyed (once) with the component.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/splash/ui_timeout.h"
#include "game/ads/splash/zozo_vurazo_mopub_native_splash.h"

namespace hl {

class MopubNativeSplash : public Behaviour<MopubNativeSplash> {
 public:
  static constexpr int kGameSceneBuildIndex = 1;

  Ref<UITimeout> timeout;
  std::shared_ptr<ZozoVurazoMoPubNativeSplash> nativeAd;
  std::shared_ptr<SceneManager::AsyncLoad> gameScene;
  bool isDestory = false;

  MopubNativeSplash() = default;
  bool begun() const { return begun_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Sequence();
  void BeginGame();
  void DestroySplash();
  void Timeout_EventTimeout();
  void OnLoaded(const std::string& unit);
  void OnFailed(const std::string& unit);
  void OnClosed(const std::string& unit);

  bool begun_ = false;
  std::vector<ScopedSubscription> subscriptions_;  // the countdown's and the plug-in's, from the request on
};

// MopubNativeSplashTest: the MoPub unit ids of the ad test scene (settings, no behaviour).
class MopubNativeSplashTest : public Behaviour<MopubNativeSplashTest> {
 public:
  const std::vector<std::string>& _bannerAdUnits() const;
  const std::vector<std::string>& _interstitialAdUnits() const;
  const std::vector<std::string>& _rewardedVideoAdUnits() const;
  const std::vector<std::string>& _rewardedRichMediaAdUnits() const;
  const std::string& nativeSplashUnit() const;
};

// FacebookNativeView: the layout references of a Facebook native ad (no behaviour).
class FacebookNativeView : public Behaviour<FacebookNativeView> {
 public:
  Ref<Text> advertiserName, socialContext, body, sponsored;
  Ref<GameObject> mediaView, iconImage;
  Ref<Button> callToActionButton;
  Ref<GameObject> goAdContent;
  std::string placementId;
};

}  // namespace hl
