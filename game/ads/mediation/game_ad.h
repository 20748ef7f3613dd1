#pragma once
// GameAd: the ad mediation core. It lives on an object under the persistent app root for the
// whole run and is reached through GameAd::ins. It creates one element per configured banner,
// interstitial and rewarded unit through the network factory, drives each through
//   None -> Loading -> Loaded -> Show -> End -> (1 s) Loading ...
// with a 20-second load time-out, logs the ad analytics events, and turns every earned reward
// into EventUserRewardReceived.
//
// Screens call ShowAd(unit, true) to ask for an ad (shown now, or as soon as it has loaded)
// and ShowAd(unit, false) to withdraw the wish; they listen to EventUserRewardReceived only
// while they are shown.
//
// A template copy is a fresh, uninitialised core with the same scene settings (its registered
// fields): the elements and the factory belong to the running core alone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "game/ads/units/ad_element.h"
#include "game/ads/units/ad_factory.h"

namespace hl {

class GameAd : public Behaviour<GameAd> {
 public:
  static constexpr float kLoadTimeout = 20.0f;    // seconds a load may take before it is ended
  static constexpr float kReRequestDelay = 1.0f;  // seconds from End to the next request

  static inline GameAd* ins = nullptr;
  static inline Event<> EventInitDone;  // once, after the elements were created
  // (unit id, label, amount) on every earned reward
  static inline Event<const std::string&, const std::string&, float> EventRewardedVideoReceivedReward;
  static inline Event<> EventUserRewardReceived;  // on every earned reward; screens listen here

  bool isAutoLoadAll = false;  // request every unit once initialisation completes
  std::vector<std::unique_ptr<AdElement>> adList;
  std::unique_ptr<AdFactory> adFactory;
  bool isInitSdk = false;

  // Finds the unit's element, stores `from` on it, logs the format's request event when
  // `isVisible`, then applies the show request. An id without an element is ignored.
  void ShowAd(std::string_view adUnit, bool isVisible, std::string_view from = "unknown");
  AdElement* GetAdElement(std::string_view adUnit) const;
  // Requests everything now when initialised, else as soon as initialisation completes.
  void LoadAll();
  // Requests every element in list order (units already under way are left alone).
  void ReqAllAd();

  // The factory a GameAd makes on creation; AdMobFactory unless a test sets another.
  using FactoryMaker = std::function<std::unique_ptr<AdFactory>()>;
  static void SetFactoryMaker(FactoryMaker maker);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AdFactory_EventInitDone();
  void CreateAllAd();
  void CreateAdList(const std::vector<std::string>& units);
  void CreateAdElement(const std::string& adUnit);

  void ReqAd(AdElement* element);
  void CheckTimeout(AdElement* element);
  void MarkAdEnd(AdElement* element);
  Routine WaitReqAd(AdElement* element, float delay);
  void MarkAdLoaded(AdElement* element);
  void ShowAd(AdElement* element, bool isVisible);
  void SetState(AdElement* element, AdState state);

  void Ad_EventLoaded(AdElement* element);
  void Ad_EventClose(AdElement* element);
  void Ad_EventRewardSucess(AdElement* element);
  void Ad_EventImpression(AdElement* element);
  void LogEventAdReq(AdElement* element);
  void LogEventAdImpression(AdElement* element);
  void EmitRewardReceived(const std::string& adUnit, const std::string& label, float amount);

  ScopedSubscription rewardForwarding_;  // EventRewardedVideoReceivedReward, from Awake on
  ScopedSubscription factoryInitDone_;   // the factory's, until its initialisation is done
};

}  // namespace hl
