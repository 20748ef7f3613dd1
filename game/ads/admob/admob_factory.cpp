/*
 * Starts the AdMob client and supplies the adapters that the ad core drives.
 */
#include "game/ads/admob/admob_factory.h"

#include "game/ads/admob/admob_banner.h"
#include "game/ads/admob/admob_interstitial.h"
#include "game/ads/admob/admob_reward.h"
#include "game/config/mopub_ad_unit.h"
#include "sdk/admob/mobile_ads.h"

namespace hl {

void AdMobFactory::Init() {
  sdk::admob::MobileAds::Initialize(MoPubAdUnit::AdMobAppId());
  // Raised inside Init itself, so a listener has to subscribe before calling Init or it misses the
  // event.
  EmitInitDone();
}

std::unique_ptr<AdElement> AdMobFactory::Create(AdType adType) {
  switch (adType) {
    case AdType::Banner: return std::make_unique<AdMobBanner>();
    case AdType::Interstitial: return std::make_unique<AdMobInterstitial>();
    case AdType::Reward: return std::make_unique<AdMobReward>();
    case AdType::Unknown: break;
  }
  // Reached for AdType::Unknown; GameAd::CreateAdElement takes the null as a sign to leave the
  // unit out.
  return nullptr;
}

sdk::admob::AdRequest AdMobFactory::GetAdRequest() { return sdk::admob::AdRequest::Builder().Build(); }

}  // namespace hl
