/*
 * Loads the ad identifiers once and hands them out through static getters. The getters go through
 * Config(), which on first use reads the settings resource, has ParseAdUnitConfig check it field
 * by field with a Checker, and keeps the result, or the defaults when that fails, in the static
 * slot behind Current(). Use and Reload replace or empty that slot, which destroys the stored
 * config, so references and pointers taken from the getters must not be kept across either call.
 */
#include "game/config/mopub_ad_unit.h"

#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace hl {
namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";

// Empty text is rejected, so a part with no digits can't pass. The cast matters because isdigit is
// undefined for negative char values.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The size test comes first, since it makes the fixed offsets valid: 0 to 10 prefix, 11 to 26
// publisher digits, 27 separator, 28 to 37 the last ten digits.
bool IsAppId(std::string_view id) {
  return id.size() == 38 && id.substr(0, 11) == kPrefix && AllDigits(id.substr(11, 16)) && id[27] == '~' &&
         AllDigits(id.substr(28, 10));
}

// Compares the 16 publisher characters but does not check that they are digits: the parser passes
// them from a checked app id, and IsUnitId tests them itself.
bool IsUnitIdOf(std::string_view id, std::string_view publisher) {
  return id.size() == 38 && id.substr(0, 11) == kPrefix && id.substr(11, 16) == publisher && id[27] == '/' &&
         AllDigits(id.substr(28, 10));
}

// A unit id of any publisher: "ca-app-pub-", 16 digits, "/", 10 digits.
bool IsUnitId(std::string_view id) { return id.size() == 38 && IsUnitIdOf(id, id.substr(11, 16)) && AllDigits(id.substr(11, 16)); }

// Empty text passes here, so the callers test the length as well.
bool IsLowerHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Collects the first problem only: one message per bad file.
class Checker {
 public:
  // Holds a reference to the document and a view of the file name, so both must outlive the
  // checker.
  Checker(const nlohmann::json& root, std::string_view file) : root_(root), file_(file) {}
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(std::string_view field, std::string_view expected, const nlohmann::json* got) {
    // Later problems are dropped, which lets the parser run on through several fields and still
    // report the earliest.
    if (failed()) return;
    error_ = std::string(file_) + ": " + std::string(field) + ": expected " + std::string(expected);
    error_ += got ? ", got " + got->dump() : ", but it is missing";
  }

  // Returns an empty string on failure, so callers must look at failed() before they cut a result
  // up by position. The type test has to precede get_ref, which throws on a value of another type.
  std::string String(const char* key, std::string_view expected, bool (*valid)(std::string_view)) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_string() || !valid(v->get_ref<const std::string&>())) {
      Fail(key, expected, v);
      return {};
    }
    return v->get<std::string>();
  }

  // An optional key: `fallback` when it is left out.
  std::string OptionalString(const char* key, std::string_view expected, bool (*valid)(std::string_view),
                             std::string fallback) {
    // Only an absent key takes the fallback; a key present with null goes on to String and fails
    // there.
    if (!Find(key)) return fallback;
    return String(key, expected, valid);
  }
  std::vector<std::string> OptionalOneHex(const char* key, std::vector<std::string> fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 1 || !(*v)[0].is_string() || !IsMoPubUnit((*v)[0].get_ref<const std::string&>())) {
      Fail(key, "an array of exactly one MoPub unit id (32 lower-case hexadecimal characters)", v);
      return {};
    }
    return {(*v)[0].get<std::string>()};
  }
  static bool IsMoPubUnit(std::string_view s) { return s.size() == 32 && IsLowerHex(s); }

  std::vector<std::string> OneUnit(const char* key, std::string_view publisher) {
    const nlohmann::json* v = Find(key);
    std::string expected = "an array of exactly one unit id of the app's publisher (ca-app-pub-" +
                           std::string(publisher) + "/<10 digits>)";
    if (!v || !v->is_array() || v->size() != 1) {
      Fail(key, expected, v);
      return {};
    }
    // From here the array has the right shape, so the error names the element, as in
    // "BannerAdUnits[0]", and quotes only that value.
    const nlohmann::json& id = (*v)[0];
    if (!id.is_string() || !IsUnitIdOf(id.get_ref<const std::string&>(), publisher)) {
      Fail(std::string(key) + "[0]", expected, &id);
      return {};
    }
    return {id.get<std::string>()};
  }

 private:
  const nlohmann::json* Find(const char* key) const {
    auto it = root_.find(key);
    return it == root_.end() ? nullptr : &*it;
  }
  const nlohmann::json& root_;
  std::string_view file_;
  std::string error_;
};

// A null config means that the next Config() call has to read the file.
struct Loaded {
  std::unique_ptr<AdUnitConfig> config;
};
Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

// Used as a whole, these values skip the parser's checks, yet they also fill in left-out optional
// keys, so an edit here should keep the shapes the parser asks for, including a splash unit of
// another publisher.
AdUnitConfig AdUnitConfig::Defaults() {
  AdUnitConfig c;
  c.appName = "Hazard Lane";
  c.appBundleId = "com.hazardlane.game";
  c.adMobAppId = "ca-app-pub-3940256099942544~3347511713";
  c.facebookAppId = "123456789012345";
  c.umengAppKey = "5ebe469e420204bee8a4f6a5";
  c.bannerAdUnits = {"ca-app-pub-3940256099942544/6300978111"};
  c.interstitialAdUnits = {"ca-app-pub-3940256099942544/1033173712"};
  c.rewardedVideoAdUnits = {"ca-app-pub-3940256099942544/5224354917"};
  c.nativeAdUnits = {"ca-app-pub-3940256099942544/2247696110"};
  c.splashInterstitialAdUnit = "ca-app-pub-7012365481029384/4418239075";
  c.mopubNativeSplashUnit = "0ac59b0996d947309c33f59d6676399f";
  c.mopubBannerAdUnits = {"b195f8dd8ded45fe847ad89ed1d016da"};
  c.mopubInterstitialAdUnits = {"24534e1901884e398f1253216226017e"};
  c.mopubRewardedVideoAdUnits = {"920b6145fb1546cf8b5cf2ac34638bb7"};
  c.mopubRewardedRichMediaAdUnits = {"a96ae2ef41d44822af45c6328c4e1eb1"};
  c.testAdMobAppId = "ca-app-pub-3940256099942544~3347511713";
  c.testNativeAdUnit = "ca-app-pub-3940256099942544/2247696110";
  return c;
}

std::optional<AdUnitConfig> ParseAdUnitConfig(std::string_view text, std::string_view fileName, std::string& error) {
  // With exceptions switched off, bad JSON comes back as a discarded value and is reported like a
  // root that is not an object.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(fileName) + ": expected a JSON object with the ad settings";
    return std::nullopt;
  }
  Checker check(root, fileName);
  AdUnitConfig c;
  c.appName = check.String("AppName", "the app's title as a non-empty string", [](std::string_view s) { return !s.empty(); });
  c.appBundleId = check.String("AppBundleId", "the bundle identifier as a non-empty string",
                               [](std::string_view s) { return !s.empty(); });
  c.adMobAppId = check.String("AdMobAppId", "an AdMob app id (ca-app-pub-<16 digits>~<10 digits>)", IsAppId);
  c.facebookAppId = check.String("FacebookAppId", "a Facebook app id of 15 decimal digits",
                                 [](std::string_view s) { return s.size() == 15 && AllDigits(s); });
  c.umengAppKey = check.String("UmengAppKey", "an Umeng app key of 24 lower-case hexadecimal characters",
                               [](std::string_view s) { return s.size() == 24 && IsLowerHex(s); });
  // Characters 11 to 26 of the app id, so "ca-app-pub-3940256099942544~3347511713" gives
  // 3940256099942544. After a failure the app id may be empty, and substr(11) would throw on it.
  const std::string publisher = check.failed() ? std::string() : c.adMobAppId.substr(11, 16);
  if (!check.failed()) {
    c.bannerAdUnits = check.OneUnit("BannerAdUnits", publisher);
    c.interstitialAdUnits = check.OneUnit("InterstitialAdUnits", publisher);
    c.rewardedVideoAdUnits = check.OneUnit("RewardedVideoAdUnits", publisher);
    c.nativeAdUnits = check.OneUnit("NativeAdUnits", publisher);
  }
  const AdUnitConfig defaults = AdUnitConfig::Defaults();
  if (!check.failed()) {
    c.splashInterstitialAdUnit = check.OptionalString(
        "SplashInterstitialAdUnit", "an AdMob unit id (ca-app-pub-<16 digits>/<10 digits>) of another publisher than the game's units",
        IsUnitId,
        defaults.splashInterstitialAdUnit);
    // Applies to the built-in splash unit as well, so a file that leaves the key out still fails
    // if its own publisher is the built-in unit's. The failed() test comes first because a
    // rejected value is an empty string.
    if (!check.failed() && c.splashInterstitialAdUnit.substr(11, 16) == publisher) {
      const nlohmann::json got = c.splashInterstitialAdUnit;
      check.Fail("SplashInterstitialAdUnit", "a unit of another publisher than the game's units", &got);
    }
    c.mopubNativeSplashUnit = check.OptionalString("MoPubNativeSplashUnit",
                                                   "a MoPub unit id (32 lower-case hexadecimal characters)",
                                                   &Checker::IsMoPubUnit, defaults.mopubNativeSplashUnit);
    c.mopubBannerAdUnits = check.OptionalOneHex("MoPubBannerAdUnits", defaults.mopubBannerAdUnits);
    c.mopubInterstitialAdUnits = check.OptionalOneHex("MoPubInterstitialAdUnits", defaults.mopubInterstitialAdUnits);
    c.mopubRewardedVideoAdUnits = check.OptionalOneHex("MoPubRewardedVideoAdUnits", defaults.mopubRewardedVideoAdUnits);
    c.mopubRewardedRichMediaAdUnits =
        check.OptionalOneHex("MoPubRewardedRichMediaAdUnits", defaults.mopubRewardedRichMediaAdUnits);
    c.testAdMobAppId = check.OptionalString("TestAdMobAppId", "an AdMob app id (ca-app-pub-<16 digits>~<10 digits>)",
                                            IsAppId, defaults.testAdMobAppId);
    c.testNativeAdUnit = check.OptionalString(
        "TestNativeAdUnit", "an AdMob unit id (ca-app-pub-<16 digits>/<10 digits>)",
        IsUnitId,
        defaults.testNativeAdUnit);
  }
  // One bad field rejects the whole file: no half-filled config gets out, and error is written
  // only on the failing paths.
  if (check.failed()) {
    error = check.error();
    return std::nullopt;
  }
  return c;
}

const AdUnitConfig& MoPubAdUnit::Config() {
  Loaded& loaded = Current();
  if (!loaded.config) {
    std::string error;
    auto file = Resources::Read(AdSettingsResource, {".json"}, &error);
    auto read = file ? ParseAdUnitConfig(file->text(), file->where, error) : std::nullopt;
    // Covers both an unreadable file and rejected contents. The defaults are then stored like a
    // parsed config, so the warning is not repeated until Reload empties the slot.
    if (!read) {
      Log::Warning(error + "; using the built-in test ids");
      read = AdUnitConfig::Defaults();
    }
    loaded.config = std::make_unique<AdUnitConfig>(std::move(*read));
  }
  return *loaded.config;
}

// Takes the values as given, without the parser's checks, so lists may be empty here.
void MoPubAdUnit::Use(AdUnitConfig config) { Current().config = std::make_unique<AdUnitConfig>(std::move(config)); }
void MoPubAdUnit::Reload() { Current().config.reset(); }

const std::string& MoPubAdUnit::AppName() { return Config().appName; }
const std::string& MoPubAdUnit::AppBundleId() { return Config().appBundleId; }
const std::string& MoPubAdUnit::AdMobAppId() { return Config().adMobAppId; }
const std::string& MoPubAdUnit::FacebookAppId() { return Config().facebookAppId; }
const std::string& MoPubAdUnit::UmengAppKey() { return Config().umengAppKey; }
const std::vector<std::string>& MoPubAdUnit::BannerAdUnits() { return Config().bannerAdUnits; }
const std::vector<std::string>& MoPubAdUnit::InterstitialAdUnits() { return Config().interstitialAdUnits; }
const std::vector<std::string>& MoPubAdUnit::RewardedVideoAdUnits() { return Config().rewardedVideoAdUnits; }
const std::vector<std::string>& MoPubAdUnit::NativeAdUnits() { return Config().nativeAdUnits; }
std::string MoPubAdUnit::FirstRewardedVideoAdUnit() {
  // front() is undefined on an empty vector, which Use can bring in although a parsed file can't.
  const auto& units = RewardedVideoAdUnits();
  return units.empty() ? std::string() : units.front();
}

bool MoPubAdUnit::IsHasItem(const std::vector<std::string>& array, std::string_view item) {
  for (const std::string& s : array)
    if (s == item) return true;
  return false;
}

std::array<MoPubAdUnit::FormatUnits, 3> MoPubAdUnit::MediatedFormats() {
  return {{{AdType::Banner, &BannerAdUnits()},
           {AdType::Interstitial, &InterstitialAdUnits()},
           {AdType::Reward, &RewardedVideoAdUnits()}}};
}

// An id listed only among the native units has no row in the table and comes out as Unknown.
AdType MoPubAdUnit::GetAdType(std::string_view adUnit) {
  for (const FormatUnits& f : MediatedFormats())
    if (IsHasItem(*f.units, adUnit)) return f.type;
  return AdType::Unknown;
}

std::string MoPubAdUnit::GetInitUnitAd() {
  for (const FormatUnits& f : MediatedFormats())
    if (!f.units->empty()) return f.units->front();
  return {};
}

}  // namespace hl
