/*
 * Runs the ad client against a simulated network and checks which callbacks the app hears, in what
 * order and when. A test first sets latency, fill and faults with UseNetwork, then attaches
 * handlers, calls LoadAd and steps the fixture's frames, since answers arrive only as frames pass.
 * Show places a creative in the one AdOverlay that full-screen ads and banners share, and taps are
 * handed straight to that overlay. Many waits stop just short of an expected moment and then just
 * past it, so a changed duration in the client means moving both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/platform/app_lifecycle.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/banner_view.h"
#include "sdk/admob/interstitial_ad.h"
#include "sdk/admob/native_ad.h"
#include "sdk/admob/rewarded_ad.h"
#include "tests/sdk/client_fixture.h"

using namespace hl;
using namespace hl::sdk::admob;

namespace {

constexpr float kW = 540, kH = 1124;  // half of 1080 x 2248

AdRequest Request() { return AdRequest::Builder().Build(); }

// Records every callback of a rewarded ad, in order.
struct RewardedLog {
  std::vector<std::string> calls;
  // The handlers capture this log's address, so the log must not be moved or copied in place of
  // the original while the ad can still call back.
  void Attach(RewardedAd& ad) {
    ad.OnAdLoaded.Add([this](RewardedAd*, const EventArgs&) { calls.push_back("loaded"); });
    ad.OnAdFailedToLoad.Add([this](RewardedAd*, const AdErrorEventArgs&) { calls.push_back("failedToLoad"); });
    ad.OnAdOpening.Add([this](RewardedAd*, const EventArgs&) { calls.push_back("opening"); });
    ad.OnAdFailedToShow.Add([this](RewardedAd*, const AdErrorEventArgs&) { calls.push_back("failedToShow"); });
    ad.OnUserEarnedReward.Add([this](RewardedAd*, const Reward&) { calls.push_back("reward"); });
    ad.OnAdClosed.Add([this](RewardedAd*, const EventArgs&) { calls.push_back("closed"); });
  }
};

// Gives null for an empty overlay and also for two or more creatives, so a non-null result proves
// there is exactly one. The pointer leads into the overlay's own list; ask again after frames or
// taps instead of keeping it.
const ShownCreative* OnlyCreative() {
  auto& all = AdOverlay::Main().Creatives();
  return all.size() == 1 ? &all[0] : nullptr;
}

class AdMobClientTest : public test::ClientTest {};

TEST_F(AdMobClientTest, LoadAnswersWithinTheLatencyRangeOnTheMainThreadTick) {
  UseNetwork("latency=1-1.5");
  RewardedAd ad("unit");
  RewardedLog log;
  log.Attach(ad);
  ad.LoadAd(Request());
  // 0.95 s is just under the 1 s minimum, and the 0.6 s that follow bring the total to 1.55 s,
  // just over the 1.5 s maximum.
  frames.Seconds(0.95f);
  EXPECT_TRUE(log.calls.empty());
  frames.Seconds(0.6f);
  EXPECT_EQ(log.calls, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdMobClientTest, FillZeroNeverLoadsAndNeverAnswerNeverReports) {
  UseNetwork("fill=0,latency=0.1-0.2");
  RewardedAd unfilled("unit");
  RewardedLog unfilledLog;
  unfilledLog.Attach(unfilled);
  // Each wait of 0.3 s is longer than the 0.2 s maximum latency, so every load is answered before
  // the next begins and 20 loads give exactly 20 failures.
  for (int i = 0; i < 20; ++i) {
    unfilled.LoadAd(Request());
    frames.Seconds(0.3f);
  }
  EXPECT_EQ(unfilledLog.calls, std::vector<std::string>(20, "failedToLoad"));
  EXPECT_FALSE(unfilled.IsLoaded());

  UseNetwork("fault=never-answer");
  RewardedAd silent("unit");
  RewardedLog silentLog;
  silentLog.Attach(silent);
  silent.LoadAd(Request());
  // A minute of silence shows that the client has no timeout of its own that would turn a missing
  // answer into a failure; the caller has to cope with that.
  frames.Seconds(60);
  EXPECT_TRUE(silentLog.calls.empty());
  EXPECT_FALSE(silent.IsLoaded());
}

TEST_F(AdMobClientTest, RewardedAdCountsDownGrantsTheRewardThenOnlyItsCloseButtonClosesIt) {
  UseNetwork("latency=0.1-0.1");
  RewardedAd ad("unit");
  RewardedLog log;
  log.Attach(ad);
  ad.LoadAd(Request());
  frames.Seconds(0.2f);
  ad.Show();
  const ShownCreative* shown = OnlyCreative();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->kind, CreativeKind::Rewarded);
  EXPECT_EQ(shown->label, "Test Ad");
  EXPECT_FALSE(shown->closeButtonVisible);
  // The rectangle is available before the button is visible, so the test can tap the very spot
  // where it will appear and show that the tap does nothing yet.
  const ScreenRect close = AdOverlay::CloseButtonRect(kW, kH);
  const float cx = close.x + close.width / 2, cy = close.y + close.height / 2;

  // During the countdown every tap is taken, and none closes the ad.
  EXPECT_TRUE(AdOverlay::Main().HandleTap(cx, cy, kW, kH));
  EXPECT_TRUE(AdOverlay::Main().HandleTap(10, 500, kW, kH));
  // The reward is due about 5 s after Show: at 4.8 s it must not have come, and at 5.2 s it must
  // have, together with the close button.
  frames.Seconds(4.8f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening"}));
  frames.Seconds(0.4f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening", "reward"}));
  ASSERT_NE(OnlyCreative(), nullptr);
  EXPECT_TRUE(OnlyCreative()->closeButtonVisible);

  // With no auto-close (a windowed run) it waits for the player.
  frames.Seconds(10);
  ASSERT_NE(OnlyCreative(), nullptr);
  EXPECT_TRUE(AdOverlay::Main().HandleTap(cx, cy, kW, kH));
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());
  // The tap removes the creative at once, but the closed callback is delivered only when a frame
  // runs.
  frames.Frame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_FALSE(AdOverlay::Main().HandleTap(cx, cy, kW, kH));  // nothing left to take it

  // A used ad cannot be shown again.
  ad.Show();
  frames.Frame();
  EXPECT_EQ(log.calls.back(), "failedToShow");
}

TEST_F(AdMobClientTest, HeadlessRunsCloseFullScreenAdsByThemselves) {
  UseNetwork("latency=0.1-0.1", /*autoClose=*/true);
  InterstitialAd interstitial("i");
  int interstitialClosed = 0;
  interstitial.OnAdClosed.Add([&](InterstitialAd*, const EventArgs&) { ++interstitialClosed; });
  interstitial.LoadAd(Request());
  frames.Seconds(0.2f);
  interstitial.Show();
  ASSERT_NE(OnlyCreative(), nullptr);
  // An interstitial has its close button from the start, while a rewarded ad holds it back until
  // the reward is given.
  EXPECT_TRUE(OnlyCreative()->closeButtonVisible);
  // Auto-close comes about 2 s after Show, so 1.9 s finds the ad open and 2.1 s finds it closed.
  frames.Seconds(1.9f);
  EXPECT_EQ(interstitialClosed, 0);
  frames.Seconds(0.2f);
  EXPECT_EQ(interstitialClosed, 1);
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());

  RewardedAd rewarded("r");
  RewardedLog log;
  log.Attach(rewarded);
  rewarded.LoadAd(Request());
  frames.Seconds(0.2f);
  rewarded.Show();
  // The reward comes at about 5 s and the automatic close about a second later: at 5.9 s the ad is
  // rewarded but open, at 6.1 s it is closed.
  frames.Seconds(5.9f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening", "reward"}));
  frames.Seconds(0.2f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

// A full-screen ad pauses the game that shows it; its countdown, reward and close still run, on
// the platform's clock, as does the network answering a load.
TEST_F(AdMobClientTest, AnAdCoveringAPausedGameCountsDownAndClosesOnWallTime) {
  UseNetwork("latency=0.1-0.1", /*autoClose=*/true);
  RewardedAd ad("r");
  RewardedLog log;
  log.Attach(ad);
  {
    // The app counts as paused for as long as this object lives, so the load, the countdown and
    // the close below all happen inside the pause.
    AppLifecycle::Cover cover;  // e.g. the game paused while the ad loads
    ad.LoadAd(Request());
    frames.Seconds(0.2f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded"}));
    ad.Show();
    frames.Seconds(6.1f);
    // More than 6 s of frames have gone by, yet the game's frame count is still 0, so none of the
    // callbacks can have depended on game time.
    EXPECT_EQ(Time::frameCount(), 0) << "the game did not step";
  }
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST_F(AdMobClientTest, AFullScreenAdPausesTheAppUntilItClosesOrIsDestroyed) {
  // The pause state is shared by the whole process, so the test starts it from a known point.
  AppLifecycle::Reset();
  UseNetwork("latency=0.1-0.1", /*autoClose=*/true);
  {
    InterstitialAd interstitial("i");
    interstitial.LoadAd(Request());
    frames.Seconds(0.2f);
    EXPECT_FALSE(AppLifecycle::Paused());
    interstitial.Show();
    EXPECT_TRUE(AppLifecycle::Paused());
    frames.Seconds(2.1f);  // it closes by itself
    EXPECT_FALSE(AppLifecycle::Paused());
  }
  // Destroyed while it is shown: the pause ends with it.
  auto rewarded = std::make_unique<RewardedAd>("r");
  rewarded->LoadAd(Request());
  frames.Seconds(0.2f);
  rewarded->Show();
  EXPECT_TRUE(AppLifecycle::Paused());
  // No frame runs between the destruction and the check, so the ad's destructor has to lift the
  // pause itself. If it waited for a tick or a close callback, the game would stay frozen behind
  // an ad that is gone.
  rewarded.reset();
  EXPECT_FALSE(AppLifecycle::Paused());
  // A banner covers nothing.
  BannerView banner("b", AdSize::Banner, AdPosition::Bottom);
  banner.LoadAd(Request());
  frames.Seconds(0.2f);
  EXPECT_FALSE(AppLifecycle::Paused());
}

TEST_F(AdMobClientTest, FailToShowReportsWithoutPresenting) {
  UseNetwork("latency=0.1-0.1,fault=fail-to-show");
  RewardedAd rewarded("r");
  RewardedLog log;
  log.Attach(rewarded);
  rewarded.LoadAd(Request());
  frames.Seconds(0.2f);
  rewarded.Show();
  // Six seconds would be enough for a whole countdown, so the missing "opening" and "reward" show
  // that none was started.
  frames.Seconds(6);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "failedToShow"}));
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());

  // An interstitial has no failed-to-show callback: it reports closed, never opening.
  InterstitialAd interstitial("i");
  std::vector<std::string> calls;
  interstitial.OnAdOpening.Add([&](InterstitialAd*, const EventArgs&) { calls.push_back("opening"); });
  interstitial.OnAdClosed.Add([&](InterstitialAd*, const EventArgs&) { calls.push_back("closed"); });
  interstitial.LoadAd(Request());
  frames.Seconds(0.2f);
  interstitial.Show();
  frames.Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(AdMobClientTest, DuplicateCallbacksRepeatWhatTheAppHearsNotTheClientsState) {
  UseNetwork("latency=0.1-0.1,fault=duplicate-callbacks", /*autoClose=*/true);
  RewardedAd ad("r");
  RewardedLog log;
  log.Attach(ad);
  ad.LoadAd(Request());
  frames.Seconds(0.2f);
  ad.Show();
  // Seven seconds outlast the countdown and the automatic close at about 6 s, so the complete
  // sequence is in the log.
  frames.Seconds(7);
  // Each repeat directly follows its original, so an app that pays out on every reward callback
  // would pay twice. The overlay must still end up empty: the ad is shown and closed only once.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "loaded", "opening", "opening", "reward", "reward",
                                                 "closed", "closed"}));
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());
}

TEST_F(AdMobClientTest, NoCallbackReachesAnAdDestroyedBeforeItCame) {
  UseNetwork("latency=0.1-0.1,fault=late-callbacks");
  int calls = 0;
  {
    auto banner = std::make_unique<BannerView>("b", AdSize::Banner, AdPosition::Bottom);
    auto rewarded = std::make_unique<RewardedAd>("r");
    auto loader = AdLoader::Builder("n").ForUnifiedNativeAd().Build();
    banner->OnAdLoaded.Add([&](BannerView*, const EventArgs&) { ++calls; });
    rewarded->OnAdLoaded.Add([&](RewardedAd*, const EventArgs&) { ++calls; });
    loader->OnUnifiedNativeAdLoaded.Add([&](AdLoader*, const UnifiedNativeAdEventArgs&) { ++calls; });
    banner->LoadAd(Request());
    rewarded->LoadAd(Request());
    loader->LoadAd(Request());
    // The 0.1 s latency is long past after this second, but the fault holds the callbacks back.
    // The final count of 0 therefore also proves that none came while the ads were alive, and that
    // the late ones found their ads gone.
    frames.Seconds(1);
    banner->Destroy();
    // The others simply go away, as a replaced ad object does.
  }
  // Long enough for the held-back callbacks to fall due, when they must be dropped without
  // touching the destroyed objects. The banner's creative must not turn up late either.
  frames.Seconds(40);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());
}

TEST_F(AdMobClientTest, AHandlerMayDestroyTheAdItIsCalledFor) {
  UseNetwork("latency=0.1-0.1");
  auto ad = std::make_unique<InterstitialAd>("i");
  int later = 0;
  // The reset destroys the ad, and with it the event that is being raised. The second handler must
  // still run, so the dispatch can't go on reading its handler list from the ad.
  ad->OnAdLoaded.Add([&](InterstitialAd*, const EventArgs&) { ad.reset(); });
  ad->OnAdLoaded.Add([&](InterstitialAd*, const EventArgs&) { ++later; });  // still called, safely
  ad->LoadAd(Request());
  frames.Seconds(0.3f);
  EXPECT_EQ(ad, nullptr);
  EXPECT_EQ(later, 1);
}

TEST_F(AdMobClientTest, BannerAppearsAtTheBottomWhenLoadedAndShowHideSwitchIt) {
  UseNetwork("latency=0.1-0.1");
  SCOPED_TRACE("banner");
  // Read, changed and written back so that only the refresh interval differs; the latency set by
  // UseNetwork is kept, which is why this comes after it.
  auto network = GetTestNetworkSettings();
  network.bannerRefreshSeconds = 30;
  SetTestNetworkSettings(network);
  BannerView banner("b", AdSize::Banner, AdPosition::Bottom);
  int loaded = 0, opened = 0, leaving = 0;
  banner.OnAdLoaded.Add([&](BannerView*, const EventArgs&) { ++loaded; });
  banner.OnAdOpening.Add([&](BannerView*, const EventArgs&) { ++opened; });
  banner.OnAdLeavingApplication.Add([&](BannerView*, const EventArgs&) { ++leaving; });
  banner.LoadAd(Request());
  frames.Seconds(0.2f);
  ASSERT_NE(OnlyCreative(), nullptr);
  const ScreenRect r = AdOverlay::BannerRect(*OnlyCreative(), kW, kH);
  EXPECT_FLOAT_EQ(r.y + r.height, kH);
  // With kW = 540 the banner is 320 * 540 / 360 = 480 wide, which leaves 30 on each side when
  // centred.
  EXPECT_FLOAT_EQ(r.width, 320 * kW / 360);
  EXPECT_FLOAT_EQ(r.x, (kW - r.width) / 2);
  EXPECT_EQ(OnlyCreative()->label, "Test Ad");
  // One more frame lets callbacks still waiting be delivered before they are counted.
  frames.Frame();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(opened, 1);

  banner.Hide();
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());
  // Five units above the bottom edge is inside the banner's area, so a hidden banner must leave
  // the tap to the game.
  EXPECT_FALSE(AdOverlay::Main().HandleTap(kW / 2, kH - 5, kW, kH));
  banner.Show();
  frames.Frame();
  EXPECT_EQ(opened, 1);  // the same creative is not a second impression
  EXPECT_TRUE(AdOverlay::Main().HandleTap(kW / 2, kH - 5, kW, kH));
  EXPECT_FALSE(AdOverlay::Main().HandleTap(kW / 2, kH / 2, kW, kH));  // the game's, not the ad's
  frames.Frame();
  EXPECT_EQ(leaving, 1);

  // While on screen it refreshes: a new creative, loaded and opened again.
  frames.Seconds(30.5f);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(opened, 2);
  // The refresh replaces the creative instead of stacking a second one on it.
  EXPECT_EQ(AdOverlay::Main().Creatives().size(), 1u);

  banner.Destroy();
  EXPECT_TRUE(AdOverlay::Main().Creatives().empty());
  // Two refresh intervals pass without a load, so Destroy has to stop the refresh timer as well as
  // remove the creative.
  frames.Seconds(60);
  EXPECT_EQ(loaded, 2);
}

TEST_F(AdMobClientTest, FullScreenAdsCoverBannersAndTakeEveryTap) {
  UseNetwork("latency=0.1-0.1");
  BannerView banner("b", AdSize::Banner, AdPosition::Bottom);
  InterstitialAd interstitial("i");
  int leaving = 0, bannerLeaving = 0;
  interstitial.OnAdLeavingApplication.Add([&](InterstitialAd*, const EventArgs&) { ++leaving; });
  banner.OnAdLeavingApplication.Add([&](BannerView*, const EventArgs&) { ++bannerLeaving; });
  banner.LoadAd(Request());
  interstitial.LoadAd(Request());
  frames.Seconds(0.2f);
  interstitial.Show();
  auto& shown = AdOverlay::Main().Creatives();
  // The list runs from bottom to top: the banner stays in it under the interstitial, and the last
  // entry gets the tap first.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, CreativeKind::Banner);
  EXPECT_EQ(shown[1].kind, CreativeKind::Interstitial);
  EXPECT_TRUE(AdOverlay::Main().HasFullScreen());
  // A tap on the banner's place reaches the interstitial above it: a click-through, once.
  EXPECT_TRUE(AdOverlay::Main().HandleTap(kW / 2, kH - 5, kW, kH));
  // The second tap is taken as well, so it doesn't fall through to the game, but it adds no second
  // click-through.
  EXPECT_TRUE(AdOverlay::Main().HandleTap(kW / 2, kH / 2, kW, kH));
  frames.Frame();
  EXPECT_EQ(leaving, 1);
  EXPECT_EQ(bannerLeaving, 0);
}

TEST_F(AdMobClientTest, TheSameSeedGivesTheSameAnswersAndTheGamesDrawsStayPut) {
  // Gives the game frame and the outcome of eight loads in the order they were answered. A run
  // waits 3 s, longer than the 2 s maximum latency, so no answer is left out.
  auto answerTimes = [&](uint64_t seed) {
    UseNetwork("fill=0.5,latency=0.5-2", false, seed);
    std::vector<std::pair<int64_t, bool>> answers;
    std::vector<std::unique_ptr<RewardedAd>> ads;
    for (int i = 0; i < 8; ++i) {
      ads.push_back(std::make_unique<RewardedAd>("r"));
      ads.back()->OnAdLoaded.Add([&](RewardedAd*, const EventArgs&) { answers.push_back({Time::frameCount(), true}); });
      ads.back()->OnAdFailedToLoad.Add(
          [&](RewardedAd*, const AdErrorEventArgs&) { answers.push_back({Time::frameCount(), false}); });
      ads.back()->LoadAd(Request());
    }
    frames.Seconds(3);
    // Frame numbers must start from 0 again for the next run; otherwise the same seed would give
    // larger numbers and the lists could never be equal.
    Time::Reset();
    return answers;
  };
  Random::InitState(42);
  const float gameDrawWithoutAds = Random::Value();
  Random::InitState(42);
  auto first = answerTimes(5);
  // The game's generator gives the same first value as it did with no ads in between, so the
  // network must draw from a generator of its own. Sharing one would let ad traffic change the
  // game's random results.
  EXPECT_EQ(Random::Value(), gameDrawWithoutAds);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(answerTimes(5), first);
  EXPECT_NE(answerTimes(6), first);
}

TEST_F(AdMobClientTest, NativeAdOffersItsAssetsAndCountsClicksOnRegisteredObjects) {
  UseNetwork("latency=0.1-0.1");
  auto loader = AdLoader::Builder("n").ForUnifiedNativeAd().Build();
  std::shared_ptr<UnifiedNativeAd> ad;
  // Keeping the shared pointer holds the native ad alive after the event's arguments are gone.
  loader->OnUnifiedNativeAdLoaded.Add([&](AdLoader*, const UnifiedNativeAdEventArgs& e) { ad = e.nativeAd; });
  loader->LoadAd(Request());
  frames.Seconds(0.2f);
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->GetHeadlineText().empty());
  EXPECT_FALSE(ad->GetBodyText().empty());
  EXPECT_EQ(ad->GetCallToActionText(), "Install");
  ASSERT_NE(ad->GetIconTexture(), nullptr);
  // Four bytes per pixel with no row padding, so the buffer can be read as width * height RGBA
  // pixels.
  EXPECT_EQ(ad->GetIconTexture()->rgba.size(), size_t(ad->GetIconTexture()->width * ad->GetIconTexture()->height * 4));
  ASSERT_EQ(ad->GetImageTextures().size(), 1u);
  ASSERT_NE(ad->GetAdChoicesLogoTexture(), nullptr);

  GameObject* headline = GameObject::Create("Headline");
  GameObject* button = GameObject::Create("Button");
  GameObject* other = GameObject::Create("Other");
  EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
  EXPECT_TRUE(ad->RegisterCallToActionGameObject(button));
  EXPECT_FALSE(ad->RegisterBodyTextGameObject(nullptr));
  // The null entry is skipped and not counted, so one of the two objects is registered.
  EXPECT_EQ(ad->RegisterImageGameObjects({other, nullptr}), 1u);
  EXPECT_EQ(ad->RegisteredAssetOf(button), NativeAsset::CallToAction);
  EXPECT_TRUE(ad->RecordClick(button));
  EXPECT_TRUE(ad->RecordClick(headline));
  // Clicks add up over the whole ad, whichever registered object took them.
  EXPECT_EQ(ad->clickCount(), 2);

  // A destroyed object is no longer registered.
  Destroy(headline);
  frames.Frame();
  EXPECT_FALSE(ad->RegisteredAssetOf(headline));

  // Without ForUnifiedNativeAd the loader has no ad format to ask for, so LoadAd must report an
  // invalid request through the failure callback.
  auto untyped = AdLoader::Builder("n").Build();
  int failed = 0;
  untyped->OnAdFailedToLoad.Add([&](AdLoader*, const AdFailedToLoadEventArgs& e) {
    ++failed;
    EXPECT_EQ(e.error.code, kErrorInvalidRequest);
  });
  untyped->LoadAd(Request());
  // Two frames are far less than the 0.1 s latency at usual frame rates, so this failure doesn't
  // wait for the simulated network.
  frames.Frame();
  frames.Frame();
  EXPECT_EQ(failed, 1);
}

}  // namespace
