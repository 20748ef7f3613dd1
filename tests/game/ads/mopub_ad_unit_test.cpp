/*
 * Checks how the ad settings get from a JSON file into the unit ids the game uses: the parsing and
 * its error texts, the fall-back to built-in ids, and the look-ups over the active configuration.
 * ParseAdUnitConfig is tested as a plain function from text to either a configuration or one
 * message. The look-ups go through MoPubAdUnit, whose configuration is shared by the whole
 * process, so each test that replaces it calls Reload at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "game/config/mopub_ad_unit.h"

using namespace hl;

namespace {

// A complete valid settings file, which the tests below break in one place at a time. The list of
// pairs becomes a JSON object, and an inner brace list with one string becomes an array of one.
nlohmann::json GoodFile() {
  return {{"AppName", "Hazard Lane"},
          {"AppBundleId", "com.hazardlane.game"},
          {"AdMobAppId", "ca-app-pub-3940256099942544~3347511713"},
          {"FacebookAppId", "123456789012345"},
          {"UmengAppKey", "5ebe469e420204bee8a4f6a5"},
          {"BannerAdUnits", {"ca-app-pub-3940256099942544/6300978111"}},
          {"InterstitialAdUnits", {"ca-app-pub-3940256099942544/1033173712"}},
          {"RewardedVideoAdUnits", {"ca-app-pub-3940256099942544/5224354917"}},
          {"NativeAdUnits", {"ca-app-pub-3940256099942544/2247696110"}}};
}

TEST(MoPubAdUnitTest, TheShippedSettingsFileIsValidAndHoldsTheTestIds) {
  std::string error;
  auto file = Resources::Read(AdSettingsResource, {".json"}, &error);
  ASSERT_TRUE(file) << error;
  auto config = ParseAdUnitConfig(file->text(), file->where, error);
  ASSERT_TRUE(config) << error;
  AdUnitConfig d = AdUnitConfig::Defaults();
  EXPECT_EQ(config->adMobAppId, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(config->bannerAdUnits, d.bannerAdUnits);
  EXPECT_EQ(config->interstitialAdUnits, d.interstitialAdUnits);
  EXPECT_EQ(config->rewardedVideoAdUnits, d.rewardedVideoAdUnits);
  EXPECT_EQ(config->nativeAdUnits, d.nativeAdUnits);
  EXPECT_EQ(config->facebookAppId.size(), 15u);
  EXPECT_EQ(config->umengAppKey.size(), 24u);
  // The defaults pass their own checks.
  EXPECT_TRUE(ParseAdUnitConfig(GoodFile().dump(), "ads.json", error)) << error;
}

// Each case changes one field of the valid file and compares the whole message, so a new wording
// in the parser has to be repeated here. An array of the wrong length is reported under its field
// name, a bad entry in it with its index, as in RewardedVideoAdUnits[0].
TEST(MoPubAdUnitTest, ABadFieldGivesOneMessageNamingFileFieldAndExpectation) {
  struct Case {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* message;
  };
  const Case cases[] = {
      {"AdMobAppId", "ca-app-pub-3940256099942544/3347511713",
       "ads.json: AdMobAppId: expected an AdMob app id (ca-app-pub-<16 digits>~<10 digits>), got "
       "\"ca-app-pub-3940256099942544/3347511713\""},
      {"AdMobAppId", nullptr,
       "ads.json: AdMobAppId: expected an AdMob app id (ca-app-pub-<16 digits>~<10 digits>), but it is missing"},
      {"FacebookAppId", "12345", "ads.json: FacebookAppId: expected a Facebook app id of 15 decimal digits, got \"12345\""},
      {"FacebookAppId", 123456789012345,
       "ads.json: FacebookAppId: expected a Facebook app id of 15 decimal digits, got 123456789012345"},
      {"UmengAppKey", "5E16A2124B66E5CFCC3DA75D",
       "ads.json: UmengAppKey: expected an Umeng app key of 24 lower-case hexadecimal characters, got "
       "\"5E16A2124B66E5CFCC3DA75D\""},
      {"AppName", "", "ads.json: AppName: expected the app's title as a non-empty string, got \"\""},
      {"BannerAdUnits", nlohmann::json::array(),
       "ads.json: BannerAdUnits: expected an array of exactly one unit id of the app's publisher "
       "(ca-app-pub-3940256099942544/<10 digits>), got []"},
      {"InterstitialAdUnits", {"ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/1033173713"},
       "ads.json: InterstitialAdUnits: expected an array of exactly one unit id of the app's publisher "
       "(ca-app-pub-3940256099942544/<10 digits>), got "
       "[\"ca-app-pub-3940256099942544/1033173712\",\"ca-app-pub-3940256099942544/1033173713\"]"},
      {"RewardedVideoAdUnits", {"ca-app-pub-1111111111111111/5224354917"},
       "ads.json: RewardedVideoAdUnits[0]: expected an array of exactly one unit id of the app's publisher "
       "(ca-app-pub-3940256099942544/<10 digits>), got \"ca-app-pub-1111111111111111/5224354917\""},
      {"NativeAdUnits", {"ca-app-pub-3940256099942544~2247696110"},
       "ads.json: NativeAdUnits[0]: expected an array of exactly one unit id of the app's publisher "
       "(ca-app-pub-3940256099942544/<10 digits>), got \"ca-app-pub-3940256099942544~2247696110\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    nlohmann::json file = GoodFile();
    // Storing null would leave the key in the file; for the message about a missing field it has
    // to be erased.
    if (c.value.is_null())
      file.erase(c.field);
    else
      file[c.field] = c.value;
    std::string error;
    EXPECT_FALSE(ParseAdUnitConfig(file.dump(), "ads.json", error));
    EXPECT_EQ(error, c.message);
  }
  std::string error;
  // Text that is not JSON has no field to name, so the message gives only the file and what it
  // should hold.
  EXPECT_FALSE(ParseAdUnitConfig("{ not json", "ads.json", error));
  EXPECT_EQ(error, "ads.json: expected a JSON object with the ad settings");
}

TEST(MoPubAdUnitTest, ABadFileFallsBackToTheBuiltInIdsWithOneWarning) {
  auto dir = std::filesystem::temp_directory_path() / ("hl_ads_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "config");
  nlohmann::json file = GoodFile();
  // One digit after the slash instead of ten makes this entry, and through it the whole file,
  // invalid.
  file["BannerAdUnits"] = {"ca-app-pub-3940256099942544/1"};
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // Reload looks for it.
  std::ofstream(dir / "config" / "ads.json") << file.dump();

  const auto savedRoots = Resources::Roots();
  Resources::SetRoots({dir});
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
  MoPubAdUnit::Reload();
  EXPECT_EQ(MoPubAdUnit::BannerAdUnits(), AdUnitConfig::Defaults().bannerAdUnits);
  EXPECT_EQ(MoPubAdUnit::AdMobAppId(), AdUnitConfig::Defaults().adMobAppId);
  // The sink refers to a local list, so it is taken out before the ASSERT below can leave the
  // test.
  Log::SetSink(nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((dir / "config" / "ads.json").string() + ": BannerAdUnits[0]: expected"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find("using the built-in test ids"), std::string::npos);

  // Roots first, then Reload: the other way round the settings would be looked up in the temporary
  // directory again.
  Resources::SetRoots(savedRoots);
  MoPubAdUnit::Reload();
  std::filesystem::remove_all(dir);
}

TEST(MoPubAdUnitTest, GetAdTypeTakesBannerThenInterstitialThenReward) {
  AdUnitConfig c = AdUnitConfig::Defaults();
  const std::string everywhere = "ca-app-pub-3940256099942544/1111111111";
  const std::string twoFullScreen = "ca-app-pub-3940256099942544/2222222222";
  // Put in all three lists, this unit must come out as Banner, and the one in two lists as
  // Interstitial. Use takes these lists as they are, although the parser refuses more than one
  // unit for a format.
  c.bannerAdUnits.push_back(everywhere);
  c.interstitialAdUnits = {everywhere, twoFullScreen};
  c.rewardedVideoAdUnits = {everywhere, twoFullScreen, "ca-app-pub-3940256099942544/3333333333"};
  MoPubAdUnit::Use(c);
  const std::pair<std::string, AdType> cases[] = {
      {everywhere, AdType::Banner},
      {twoFullScreen, AdType::Interstitial},
      {"ca-app-pub-3940256099942544/3333333333", AdType::Reward},
      {c.nativeAdUnits[0], AdType::Unknown},
      {"", AdType::Unknown},
      {"CA-APP-PUB-3940256099942544/1111111111", AdType::Unknown},  // ordinal comparison
  };
  for (auto& [unit, type] : cases) EXPECT_EQ(MoPubAdUnit::GetAdType(unit), type) << unit;
  MoPubAdUnit::Reload();
}

// Each step empties the list that gave the last answer, so the next format has to step in: banner,
// interstitial, rewarded.
TEST(MoPubAdUnitTest, GetInitUnitAdFallsBackThroughTheFormats) {
  AdUnitConfig c = AdUnitConfig::Defaults();
  MoPubAdUnit::Use(c);
  EXPECT_EQ(MoPubAdUnit::GetInitUnitAd(), c.bannerAdUnits[0]);
  c.bannerAdUnits.clear();
  MoPubAdUnit::Use(c);
  EXPECT_EQ(MoPubAdUnit::GetInitUnitAd(), c.interstitialAdUnits[0]);
  c.interstitialAdUnits.clear();
  MoPubAdUnit::Use(c);
  EXPECT_EQ(MoPubAdUnit::GetInitUnitAd(), c.rewardedVideoAdUnits[0]);
  c.rewardedVideoAdUnits.clear();
  MoPubAdUnit::Use(c);
  // The native list is still filled but takes no part, so the answer is an empty string.
  EXPECT_EQ(MoPubAdUnit::GetInitUnitAd(), "");
  MoPubAdUnit::Reload();
}

}  // namespace
