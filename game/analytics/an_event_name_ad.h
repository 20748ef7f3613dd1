/*
 * Holds the ad event names as compile-time constants that need no instance of the struct.
 */
#pragma once
// The names of the ad analytics events.
#include <string_view>

namespace hl {

// Identifiers mix Ad and AD, but the strings are all lower case with underscores: ad, then the ad
// format, then the step, as in "ad_reward_req".
struct AnEventNameAd {
  static constexpr std::string_view AdBannerReq = "ad_banner_req";
  static constexpr std::string_view AdBannerImpression = "ad_banner_impression";
  static constexpr std::string_view AdInterstitialReq = "ad_interstitial_req";
  static constexpr std::string_view AdInterstitialImpression = "ad_interstitial_impression";
  static constexpr std::string_view ADRewardReq = "ad_reward_req";
  static constexpr std::string_view ADRewardImpression = "ad_reward_impression";
  static constexpr std::string_view ADRewardReward = "ad_reward_reward";
  static constexpr std::string_view ADNativeSplashReq = "ad_native_splash_req";
  static constexpr std::string_view ADNativeSplashImpression = "ad_native_splash_impression";
  static constexpr std::string_view ADNativeSplashClick = "ad_native_splash_click";
};

}  // namespace hl
