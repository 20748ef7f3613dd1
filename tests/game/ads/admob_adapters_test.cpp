// The mediation core over the AdMob client and its simulated network: loads, time-outs,
// presentations, rewards and the network's faults.
#include <gtest/gtest.h>

#include "game/ads/admob/admob_banner.h"
#include "game/ads/admob/admob_interstitial.h"
#include "game/ads/admob/admob_reward.h"
#include "sdk/admob/ad_overlay.h"
#include "tests/game/ads/ads_fixture.h"

using namespace hl;
using sdk::admob::AdOverlay;
using sdk::admob::CreativeKind;

namespace {

// Runs the real core and AdMob elements, since no fake factory is installed. Each test sets the
// network before it makes the core, then moves time on by frames. The fixture seeds the network
// with 11, so random latencies repeat from run to run.
class AdMobAdaptersTest : public test::AdsTest {
 protected:
  // Counts the creatives of one kind in the main overlay by adding each comparison as 0 or 1. A
  // banner that is loaded but hidden counts as 0, so this measures what is presented, not what is
  // loaded.
  size_t OnScreen(CreativeKind kind) {
    size_t n = 0;
    for (auto& c : AdOverlay::Main().Creatives()) n += c.kind == kind;
    return n;
  }
};

// The steps add up to 19.95, 20.05, 20.95 and 21.05 s. They straddle the 20 s time-out and the
// retry 1 s after it, so changing either delay in the core breaks a neighbouring check.
TEST_F(AdMobAdaptersTest, ALoadThatNeverAnswersEndsAfterTwentySecondsAndIsRequestedASecondLater) {
  UseNetwork("fault=never-answer");
  GameAd* core = MakeCore();
  core->LoadAll();
  AdElement* r = core->GetAdElement(Rewarded());
  ASSERT_EQ(r->state, AdState::Loading);
  frames.Seconds(19.95f);
  EXPECT_EQ(r->state, AdState::Loading);
  frames.Seconds(0.1f);  // ended on the first frame past 20 s
  EXPECT_EQ(r->state, AdState::End);
  frames.Seconds(0.9f);
  EXPECT_EQ(r->state, AdState::End);
  frames.Seconds(0.1f);  // requested again 1 s after it ended
  EXPECT_EQ(r->state, AdState::Loading);
  EXPECT_EQ(ReportedStates(Rewarded()), (std::vector<std::string>{"Loading", "End", "Loading"}));
}

// With the 20 s time-out and the 1 s pause, requests fall at about 0, 21, 42 and 63 s and ends at
// 20, 41 and 62 s. At 70 s the fourth request is still open, which gives four Loading and three
// End reports.
TEST_F(AdMobAdaptersTest, WithFillZeroNoUnitEverLoadsAndEachKeepsBeingRetried) {
  UseNetwork("fill=0");
  GameAd* core = MakeCore();
  core->LoadAll();
  // Steps frame by frame because a Loaded state could come and go between two coarser checks.
  for (int i = 0; i < 70 * 60; ++i) {
    frames.Frame();
    for (auto& e : core->adList) ASSERT_NE(e->state, AdState::Loaded) << e->id;
  }
  auto states = ReportedStates(Rewarded());
  EXPECT_EQ(states.size(), 7u);  // Loading, End three times over, then Loading again
  EXPECT_EQ(states.back(), "Loading");
}

TEST_F(AdMobAdaptersTest, ARewardedAdAskedForWhileLoadingIsPresentedPaysOnceAndIsLoadedAgain) {
  UseNetwork("latency=0.5-0.5");
  // Needed for the event list at the end: analytics events are dropped until Facebook has
  // initialised.
  InitFacebook();
  GameAd* core = MakeCore();
  core->LoadAll();
  int rewards = 0;
  uint64_t token = GameAd::EventUserRewardReceived.Add([&] { ++rewards; });
  // The wish to show is recorded while the unit is still loading, so the load report at 0.5 s
  // presents the ad without a second call.
  core->ShowAd(Rewarded(), true);
  frames.Seconds(0.6f);
  AdElement* r = core->GetAdElement(Rewarded());
  EXPECT_EQ(r->state, AdState::Show);
  EXPECT_EQ(OnScreen(CreativeKind::Rewarded), 1u);
  frames.Seconds(5.1f);
  EXPECT_EQ(rewards, 1);
  frames.Seconds(1.0f);  // closed by itself in a headless run
  EXPECT_EQ(OnScreen(CreativeKind::Rewarded), 0u);
  EXPECT_EQ(r->state, AdState::End);
  // The retry pause of 1 s plus 0.5 s of latency makes 1.5 s, so 1.6 s is enough however early in
  // the previous second the ad closed.
  frames.Seconds(1.6f);
  EXPECT_EQ(r->state, AdState::Loaded);  // requested again, not presented on its own
  EXPECT_EQ(OnScreen(CreativeKind::Rewarded), 0u);
  // The event is static and outlives the test, while the handler holds a reference to the local
  // counter, so it has to be removed before the test returns.
  GameAd::EventUserRewardReceived.Remove(token);
  EXPECT_EQ(rewards, 1);
  // A single request event, although the unit was requested twice: it is logged by ShowAd and not
  // by the automatic reload. The "unknown" suffix is the source reported when ShowAd is given
  // none.
  EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"ad_reward_req/unknown", "ad_reward_impression/unknown",
                                                      "ad_reward_reward/unknown"}));
}

// Every network answer may arrive twice here, so a second load, impression, reward or close report
// must leave the state and the counts as they were.
TEST_F(AdMobAdaptersTest, DuplicatedCallbacksNeitherPayTwiceNorCountTwice) {
  UseNetwork("latency=0.5-0.5,fault=duplicate-callbacks");
  InitFacebook();
  GameAd* core = MakeCore();
  core->LoadAll();
  int rewards = 0;
  uint64_t token = GameAd::EventUserRewardReceived.Add([&] { ++rewards; });
  frames.Seconds(0.6f);
  core->ShowAd(Rewarded(), true);
  core->ShowAd(Interstitial(), true);
  core->ShowAd(Banner(), true);
  // Long enough for the rewarded ad to play, close, wait out the 1 s pause and load again in 0.5
  // s.
  frames.Seconds(8);
  GameAd::EventUserRewardReceived.Remove(token);
  EXPECT_EQ(rewards, 1);
  auto events = LoggedEvents();
  // Matches the whole text including the source, so an event logged with another "from" would not
  // be counted.
  auto count = [&](const std::string& name) { return std::count(events.begin(), events.end(), name + "/unknown"); };
  EXPECT_EQ(count("ad_reward_impression"), 1);
  EXPECT_EQ(count("ad_reward_reward"), 1);
  EXPECT_EQ(count("ad_interstitial_impression"), 1);
  EXPECT_EQ(count("ad_banner_impression"), 1);
  // Both full-screen units were closed once and are loaded again, not stuck.
  EXPECT_EQ(core->GetAdElement(Rewarded())->state, AdState::Loaded);
  EXPECT_EQ(core->GetAdElement(Interstitial())->state, AdState::Loaded);
}

TEST_F(AdMobAdaptersTest, ARewardedAdThatFailsToShowEndsWithoutARewardAndIsRequestedAgain) {
  UseNetwork("latency=0.5-0.5,fault=fail-to-show");
  GameAd* core = MakeCore();
  core->LoadAll();
  int rewards = 0;
  uint64_t token = GameAd::EventUserRewardReceived.Add([&] { ++rewards; });
  frames.Seconds(0.6f);
  AdElement* r = core->GetAdElement(Rewarded());
  ASSERT_EQ(r->state, AdState::Loaded);
  core->ShowAd(Rewarded(), true);
  // The failure is reported by the network, so one frame has to pass before the unit ends.
  frames.Frame();
  EXPECT_EQ(r->state, AdState::End);
  frames.Seconds(1.6f);
  // Loaded, rather than Show or End, means the failed attempt did not leave a wish behind that
  // would present the reloaded ad.
  EXPECT_EQ(r->state, AdState::Loaded);
  frames.Seconds(10);
  GameAd::EventUserRewardReceived.Remove(token);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(OnScreen(CreativeKind::Rewarded), 0u);
}

TEST_F(AdMobAdaptersTest, ABannerLoadedUnaskedIsHiddenAndShownWhenAskedForAndAReRequestReplacesItsView) {
  UseNetwork("latency=0.5-0.5");
  GameAd* core = MakeCore();
  core->LoadAll();
  frames.Seconds(0.6f);
  // The cast relies on the core's own factory making an AdMobBanner for this unit; with the
  // fixture's fake factory it would be invalid.
  auto* banner = static_cast<AdMobBanner*>(core->GetAdElement(Banner()));
  EXPECT_EQ(banner->state, AdState::Loaded);
  EXPECT_EQ(OnScreen(CreativeKind::Banner), 0u);
  core->ShowAd(Banner(), true);
  // No frame runs between the call and this check: a banner that is already loaded is shown within
  // ShowAd.
  EXPECT_EQ(banner->state, AdState::Show);
  EXPECT_EQ(OnScreen(CreativeKind::Banner), 1u);

  // A new request destroys the old view first: one banner view, one strip on screen.
  banner->Req();
  EXPECT_EQ(OnScreen(CreativeKind::Banner), 0u);
  // The view is already the new one, whose answer is still 0.5 s away.
  EXPECT_FALSE(banner->bannerView->IsLoaded());
  frames.Seconds(0.6f);
  EXPECT_EQ(OnScreen(CreativeKind::Banner), 1u);  // still wanted: shown again on its load report
  EXPECT_EQ(banner->state, AdState::Show);
}

TEST_F(AdMobAdaptersTest, AFullScreenShowWithTheWishWithdrawnLeavesTheAdLoadedAndUnshown) {
  UseNetwork("latency=0.5-0.5");
  GameAd* core = MakeCore();
  core->LoadAll();
  core->ShowAd(Interstitial(), true);
  // The load report acts on the latest wish, so withdrawing it before the answer at 0.5 s leaves
  // the ad ready for a later ShowAd instead of using it up.
  core->ShowAd(Interstitial(), false);
  frames.Seconds(0.6f);
  auto* i = static_cast<AdMobInterstitial*>(core->GetAdElement(Interstitial()));
  EXPECT_EQ(i->state, AdState::Loaded);
  ASSERT_NE(i->interstitial, nullptr);
  EXPECT_TRUE(i->interstitial->IsLoaded());
  EXPECT_EQ(OnScreen(CreativeKind::Interstitial), 0u);
}

// A callback belonging to an ad that has since been replaced must not mark the unit as loaded, or
// the core would try to present an ad that is not there.
TEST_F(AdMobAdaptersTest, LateCallbacksFromReplacedAdsNeverMoveAUnitsState) {
  UseNetwork("latency=0.5-2,fault=late-callbacks");
  GameAd* core = MakeCore();
  core->LoadAll();
  for (int i = 0; i < 300 * 60; ++i) {
    // Every 600 frames both full-screen ads are asked for again, while the banner alternates:
    // shown at 0, hidden at 600, shown at 1200.
    if (i % 600 == 0) {
      core->ShowAd(Rewarded(), true);
      core->ShowAd(Interstitial(), true);
      core->ShowAd(Banner(), i % 1200 == 0);
    }
    frames.Frame();
    // Both elements are checked after every frame, as a wrong state may last only briefly.
    auto* r = static_cast<AdMobReward*>(core->GetAdElement(Rewarded()));
    auto* in = static_cast<AdMobInterstitial*>(core->GetAdElement(Interstitial()));
    // A unit the core holds as loaded has a client ad that really loaded.
    if (r->state == AdState::Loaded) {
      // The check goes one way only: the client may have its ad before the unit says Loaded, but
      // never the reverse.
      ASSERT_TRUE(r->rewardedAd && r->rewardedAd->IsLoaded());
    }
    if (in->state == AdState::Loaded) {
      ASSERT_TRUE(in->interstitial && in->interstitial->IsLoaded());
    }
  }
  // Some answers still came in time and were presented.
  auto states = ReportedStates(Rewarded());
  // Without this the loop could pass simply because no ad ever loaded.
  EXPECT_NE(std::find(states.begin(), states.end(), "Show"), states.end());
}

}  // namespace
