#pragma once
// MoPubAdUnit: the ad and analytics identifiers of the build. The values come from
// "config/ads.json" in the asset folders, read when one is first asked for;
// a missing or bad file gives one message (file, field, expectation) and the built-in
// defaults, AdMob's public test ids, are used instead.
//
//   {
//     "AppName": "Hazard Lane",
//     "AppBundleId": "com.hazardlane.game",
//     "AdMobAppId": "ca-app-pub-3940256099942544~3347511713",
//     "FacebookAppId": "123456789012345",
//     "UmengAppKey": "5e8f1a2b3c4d5e6f7a8b9c0d",
//     "BannerAdUnits": ["ca-app-pub-3940256099942544/6300978111"],
//     "InterstitialAdUnits": ["ca-app-pub-3940256099942544/1033173712"],
//     "RewardedVideoAdUnits": ["ca-app-pub-3940256099942544/5224354917"],
//     "NativeAdUnits": ["ca-app-pub-3940256099942544/2247696110"],
//     "SplashInterstitialAdUnit": "ca-app-pub-7012365481029384/4418239075",
//     "MoPubNativeSplashUnit": "<32 hex>", "MoPubBannerAdUnits": ["<32 hex>"], ...
//     "TestAdMobAppId": "ca-app-pub-…~…", "TestNativeAdUnit": "ca-app-pub-…/…"
//   }
// The launch and test-screen keys may be left out (the built-in values are used); when given
// they are checked like the rest. The splash unit must belong to another publisher than the
// game's units.
//
// Shapes checked: the app id is "ca-app-pub-", 16 digits, "~", 10 digits; each array holds
// exactly one unit id, "ca-app-pub-", the app id's 16 digits, "/", 10 digits; the Facebook id
// is 15 digits; the Umeng key is 24 lower-case hexadecimal characters.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ad_type.h"

namespace hl {

// Resource path of the ad settings file.
inline constexpr const char* AdSettingsResource = "config/ads";

struct AdUnitConfig {
  std::string appName;
  std::string appBundleId;
  std::string adMobAppId;
  std::string facebookAppId;
  std::string umengAppKey;
  std::vector<std::string> bannerAdUnits;
  std::vector<std::string> interstitialAdUnits;
  std::vector<std::string> rewardedVideoAdUnits;
  std::vector<std::string> nativeAdUnits;
  // The launch splash interstitial's own unit: an AdMob unit id of another publisher.
  std::string splashInterstitialAdUnit;
  // MoPub units (32 lower-case hexadecimal characters): the native splash of the plug-in, and
  // the units the ad test screen lists.
  std::string mopubNativeSplashUnit;
  std::vector<std::string> mopubBannerAdUnits;
  std::vector<std::string> mopubInterstitialAdUnits;
  std::vector<std::string> mopubRewardedVideoAdUnits;
  std::vector<std::string> mopubRewardedRichMediaAdUnits;
  // The ad test screen's own AdMob app and native test unit.
  std::string testAdMobAppId;
  std::string testNativeAdUnit;

  static AdUnitConfig Defaults();
};

// Parses and checks the text of a config file; `fileName` names it in the error, which reads
//   <file>: <field>: expected <what>, got <value>
std::optional<AdUnitConfig> ParseAdUnitConfig(std::string_view text, std::string_view fileName, std::string& error);

class MoPubAdUnit {
 public:
  MoPubAdUnit() = delete;

  static const std::string& AppName();
  static const std::string& AppBundleId();
  static const std::string& AdMobAppId();
  static const std::string& FacebookAppId();
  static const std::string& UmengAppKey();
  static const std::vector<std::string>& BannerAdUnits();
  static const std::vector<std::string>& InterstitialAdUnits();
  static const std::vector<std::string>& RewardedVideoAdUnits();
  static const std::vector<std::string>& NativeAdUnits();
  // The first rewarded video id, or "" when there is none (the collection screens' ads).
  static std::string FirstRewardedVideoAdUnit();

  // The formats the mediation core makes elements for, each with its units, in the order the
  // core makes them: banner, interstitial, rewarded. GetAdType, GetInitUnitAd and the core's
  // elements all go by this one list, so a new format is one row in it.
  struct FormatUnits {
    AdType type;
    const std::vector<std::string>* units;
  };
  static std::array<FormatUnits, 3> MediatedFormats();

  // Banner when the id is a banner unit, else Interstitial, else Reward, else Unknown.
  static AdType GetAdType(std::string_view adUnit);
  // Ordinal comparison, linear search.
  static bool IsHasItem(const std::vector<std::string>& array, std::string_view item);
  // The first banner id, else the first interstitial id, else the first rewarded id, else "".
  static std::string GetInitUnitAd();

  // Replaces the values (tests, tools); Reload forgets them so the file is read again.
  static void Use(AdUnitConfig config);
  static void Reload();
  static const AdUnitConfig& Config();
};

}  // namespace hl
