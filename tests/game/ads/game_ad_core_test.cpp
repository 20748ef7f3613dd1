// The mediation core over a fake network: its state table, show wishes, re-requests, rewards
// and analytics events.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "game/ads/mediation/rewarded_ad_screen.h"
#include "game/scenes/register_ads_components.h"
#include "tests/game/ads/ads_fixture.h"

using namespace hl;
using hl::test::FakeElement;

namespace {

class GameAdCoreTest : public test::AdsTest {
 protected:
  // The cast is unchecked, so use this only for a core built after UseFakeFactory, whose elements
  // are FakeElements. An unknown unit gives null, which stays null through the cast.
  FakeElement* Element(GameAd& core, const std::string& unit) {
    return static_cast<FakeElement*>(core.GetAdElement(unit));
  }
};

// ReqAllAd, ShowTrue and ShowFalse go in through the core; LoadedReport and Closed come from the
// element's own report hooks; TimeOut back-dates the load and lets a frame find it.
enum class Act { ReqAllAd, LoadedReport, TimeOut, ShowTrue, ShowFalse, Closed };

// One transition: the state and wish forced on the element, the act, and what must hold straight
// after it. The two wish fields stand for the element's isVisible.
struct Row {
  const char* name;
  AdType type;
  AdState from;
  bool wishBefore;
  Act act;
  AdState to;
  bool wishAfter;
  int reqs;              // network loads the act started
  int shows;             // calls of the adapter's OnShow
  bool reRequested;      // Loading again, with one more load, 1 s later
};

// The start state is written into the element instead of being reached through calls, so each row
// tests one step alone. The results are checked right after the act and again once the re-request
// delay has passed.
TEST_F(GameAdCoreTest, EveryRowOfTheStateTable) {
  using S = AdState;
  using T = AdType;
  // A load report calls OnShow even if nobody asked, hence shows is 1 in "nobody asked". A
  // presentation uses up the wish of a full-screen ad but not of a banner: with the wish set, a
  // loaded Reward ends in Show with wish false, a loaded Banner in Show with wish true. A show
  // call in None, Loading, Show or End only records the wish; in Loaded it reaches the adapter at
  // once.
  const Row rows[] = {
      {"None, request", T::Reward, S::None, false, Act::ReqAllAd, S::Loading, false, 1, 0, false},
      {"End, request", T::Reward, S::End, false, Act::ReqAllAd, S::Loading, false, 1, 0, false},
      {"Loading, request", T::Reward, S::Loading, false, Act::ReqAllAd, S::Loading, false, 0, 0, false},
      {"Loaded, request", T::Reward, S::Loaded, false, Act::ReqAllAd, S::Loaded, false, 0, 0, false},
      {"Show, request", T::Reward, S::Show, false, Act::ReqAllAd, S::Show, false, 0, 0, false},
      {"Loading, loaded, nobody asked", T::Reward, S::Loading, false, Act::LoadedReport, S::Loaded, false, 0, 1, false},
      {"Loading, loaded, asked before", T::Reward, S::Loading, true, Act::LoadedReport, S::Show, false, 0, 1, false},
      {"Loading, loaded, banner asked before", T::Banner, S::Loading, true, Act::LoadedReport, S::Show, true, 0, 1,
       false},
      {"Loading, time-out", T::Reward, S::Loading, false, Act::TimeOut, S::End, false, 0, 0, true},
      {"Loaded, show", T::Interstitial, S::Loaded, false, Act::ShowTrue, S::Show, false, 0, 1, false},
      {"Loaded, show banner", T::Banner, S::Loaded, false, Act::ShowTrue, S::Show, true, 0, 1, false},
      {"Loaded, hide", T::Banner, S::Loaded, true, Act::ShowFalse, S::Loaded, false, 0, 1, false},
      {"Loaded, withdraw full-screen", T::Reward, S::Loaded, true, Act::ShowFalse, S::Loaded, false, 0, 1, false},
      {"None, show", T::Reward, S::None, false, Act::ShowTrue, S::None, true, 0, 0, false},
      {"Loading, show", T::Reward, S::Loading, false, Act::ShowTrue, S::Loading, true, 0, 0, false},
      {"Show, show", T::Reward, S::Show, false, Act::ShowTrue, S::Show, true, 0, 0, false},
      {"End, show", T::Reward, S::End, false, Act::ShowTrue, S::End, true, 0, 0, false},
      {"Show, hide banner", T::Banner, S::Show, true, Act::ShowFalse, S::Show, false, 0, 0, false},
      {"Show, banner loads again, still wanted", T::Banner, S::Show, true, Act::LoadedReport, S::Show, true, 0, 1,
       false},
      {"Show, banner loads again, not wanted", T::Banner, S::Show, false, Act::LoadedReport, S::Loaded, false, 0, 1,
       false},
      {"Show, closed", T::Reward, S::Show, false, Act::Closed, S::End, false, 0, 0, true},
      {"Loaded, closed", T::Interstitial, S::Loaded, false, Act::Closed, S::End, false, 0, 0, true},
      {"Loading, closed", T::Reward, S::Loading, false, Act::Closed, S::End, false, 0, 0, true},
  };
  UseFakeFactory();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The loads and shows are expected as totals, not differences, so each row needs a new core
    // with new elements.
    SceneManager::Reset();
    GameAd* core = MakeCore();
    frames.Frame();
    const std::string unit = row.type == AdType::Banner         ? Banner()
                             : row.type == AdType::Interstitial ? Interstitial()
                                                                 : Rewarded();
    FakeElement* e = Element(*core, unit);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->adType, row.type);
    e->state = row.from;
    e->isVisible = row.wishBefore;
    // A row left in Loading must still be there after the wait at the end, so its load has to
    // count as just begun; an old startTime would let the time-out end it.
    e->startTime = Time::time();

    switch (row.act) {
      case Act::ReqAllAd: core->ReqAllAd(); break;
      case Act::LoadedReport: e->ReportLoaded(); break;
      case Act::TimeOut:
        // Puts the start 0.01 s beyond the limit, so the very next frame must end the load without
        // waiting out kLoadTimeout.
        e->startTime = Time::time() - GameAd::kLoadTimeout - 0.01f;
        frames.Frame();
        break;
      case Act::ShowTrue: core->ShowAd(unit, true); break;
      case Act::ShowFalse: core->ShowAd(unit, false); break;
      case Act::Closed: e->ReportClose(); break;
    }
    EXPECT_EQ(e->state, row.to);
    EXPECT_EQ(e->isVisible, row.wishAfter);
    EXPECT_EQ(e->reqs, row.reqs);
    EXPECT_EQ(static_cast<int>(e->shows.size()), row.shows);
    if (row.act == Act::ReqAllAd && row.reqs == 1) {
      EXPECT_FLOAT_EQ(e->startTime, Time::time());
    }

    // The extra 0.05 s carries the clock past the delay. Rows without a re-request must come
    // through this wait unchanged; the time-out row goes from End with 0 loads to Loading with 1.
    frames.Seconds(GameAd::kReRequestDelay + 0.05f);
    if (row.reRequested) {
      EXPECT_EQ(e->state, AdState::Loading);
      EXPECT_EQ(e->reqs, row.reqs + 1);
    } else {
      EXPECT_EQ(e->state, row.to);
      EXPECT_EQ(e->reqs, row.reqs);
    }
  }
}

TEST_F(GameAdCoreTest, ElementsAreMadeOncePerConfiguredUnitInFormatOrder) {
  AdUnitConfig config = AdUnitConfig::Defaults();
  config.bannerAdUnits.push_back("ca-app-pub-3940256099942544/0000000001");
  // The units must be set before MakeCore, because the elements are made from them once
  // initialisation completes, which here happens inside that call.
  MoPubAdUnit::Use(config);
  UseFakeFactory();
  int initDone = 0;
  // Subscribed before MakeCore, as the event fires during it. The handler refers to a local of
  // this test and the event is static, so it must be removed again.
  uint64_t token = GameAd::EventInitDone.Add([&] { ++initDone; });
  GameAd* core = MakeCore();
  GameAd::EventInitDone.Remove(token);
  EXPECT_EQ(GameAd::ins, core);
  EXPECT_TRUE(core->isInitSdk);
  EXPECT_EQ(initDone, 1);
  ASSERT_EQ(core->adList.size(), 4u);  // native units get no element
  EXPECT_EQ(core->adList[0]->id, config.bannerAdUnits[0]);
  EXPECT_EQ(core->adList[1]->id, config.bannerAdUnits[1]);
  EXPECT_EQ(core->adList[2]->adType, AdType::Interstitial);
  EXPECT_EQ(core->adList[3]->adType, AdType::Reward);
  for (auto& e : core->adList) EXPECT_EQ(e->state, AdState::None);
  EXPECT_EQ(core->GetAdElement("ca-app-pub-3940256099942544/9999999999"), nullptr);
  core->ShowAd("not-a-unit", true);  // ignored
}

TEST_F(GameAdCoreTest, AShowWishWhileLoadingIsCarriedOutOnLoadUnlessWithdrawnFirst) {
  UseFakeFactory();
  // Facebook comes first because events logged before it is ready are dropped, and the very first
  // request event is checked below.
  InitFacebook();
  GameAd* core = MakeCore();
  core->LoadAll();
  FakeElement* e = Element(*core, Rewarded());
  ASSERT_EQ(e->state, AdState::Loading);

  // In Loading the call only sets isVisible; the load report reads it later to decide between Show
  // and Loaded.
  core->ShowAd(Rewarded(), true);
  EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"ad_reward_req/unknown"});  // logged at once
  EXPECT_TRUE(e->shows.empty());
  e->ReportLoaded();
  EXPECT_EQ(e->shows, std::vector<bool>{true});
  EXPECT_EQ(e->state, AdState::Show);
  EXPECT_FALSE(e->isVisible);  // used up by the presentation

  // After the presentation the next load does not present on its own.
  e->ReportClose();
  frames.Seconds(1.05f);
  ASSERT_EQ(e->state, AdState::Loading);
  e->ReportLoaded();
  EXPECT_EQ(e->state, AdState::Loaded);
  EXPECT_EQ(e->shows, (std::vector<bool>{true, false}));

  // A wish withdrawn before the load is not carried out.
  FakeElement* i = Element(*core, Interstitial());
  core->ShowAd(Interstitial(), true);
  core->ShowAd(Interstitial(), false);
  i->ReportLoaded();
  EXPECT_EQ(i->state, AdState::Loaded);
  EXPECT_EQ(i->shows, std::vector<bool>{false});
  EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"ad_reward_req/unknown", "ad_interstitial_req/unknown"}));
}

// The wish and what the adapter was last told can differ for a while: a banner in Show keeps its
// wish across loads, and a hiding call in that state clears only the wish. The next load report
// brings the two together.
TEST_F(GameAdCoreTest, ABannerHiddenWhileShownOnlyHidesAtItsNextLoadReport) {
  UseFakeFactory();
  GameAd* core = MakeCore();
  core->LoadAll();
  FakeElement* b = Element(*core, Banner());
  core->ShowAd(Banner(), true);
  b->ReportLoaded();
  ASSERT_EQ(b->state, AdState::Show);
  EXPECT_TRUE(b->isVisible);

  core->ShowAd(Banner(), false);
  EXPECT_EQ(b->state, AdState::Show);
  EXPECT_EQ(b->shows, std::vector<bool>{true});  // nothing reached the adapter
  b->ReportLoaded();
  EXPECT_EQ(b->state, AdState::Loaded);
  EXPECT_EQ(b->shows, (std::vector<bool>{true, false}));

  core->ShowAd(Banner(), true);
  EXPECT_EQ(b->state, AdState::Show);
  b->ReportLoaded();  // a refresh while wanted: shown again
  EXPECT_EQ(b->state, AdState::Show);
  EXPECT_EQ(b->shows, (std::vector<bool>{true, false, true, true}));
}

// The time-out and the close each schedule a re-request, and a request does nothing for an element
// that is already loading. So the first one starts load number 2 and the second finds Loading. The
// close comes when the state is End already, so "End" is reported once.
TEST_F(GameAdCoreTest, EndedTwiceSchedulesTwoReRequestsOfWhichOneLoads) {
  UseFakeFactory();
  GameAd* core = MakeCore();
  core->LoadAll();
  frames.Frame();
  FakeElement* r = Element(*core, Rewarded());
  ASSERT_EQ(r->reqs, 1);
  r->startTime = Time::time() - GameAd::kLoadTimeout - 0.01f;
  frames.Frame();  // the time-out ends it
  ASSERT_EQ(r->state, AdState::End);
  r->ReportClose();  // and the close hook too
  frames.Seconds(1.2f);
  EXPECT_EQ(r->state, AdState::Loading);
  EXPECT_EQ(r->reqs, 2);
  EXPECT_EQ(ReportedStates(Rewarded()), (std::vector<std::string>{"Loading", "End", "Loading"}));
}

TEST_F(GameAdCoreTest, LoadAllBeforeInitialisationRequestsEverythingWhenItCompletes) {
  UseFakeFactory(/*initAtOnce=*/false);
  GameAd* core = MakeCore();
  EXPECT_FALSE(core->isInitSdk);
  EXPECT_TRUE(core->adList.empty());
  // With no elements yet, the call can only leave its mark in isAutoLoadAll; FinishInit below
  // makes the elements and requests each of them once.
  core->LoadAll();
  EXPECT_TRUE(core->isAutoLoadAll);
  frames.Frames(3);  // no elements, nothing to time out
  factory->FinishInit();
  ASSERT_EQ(core->adList.size(), 3u);
  for (auto& e : core->adList) {
    EXPECT_EQ(e->state, AdState::Loading);
    EXPECT_EQ(static_cast<FakeElement*>(e.get())->reqs, 1);
  }

  // The second half covers the opposite order: initialisation completes inside MakeCore, nothing
  // loads by itself, and LoadAll requests at once and leaves the flag unset.
  SceneManager::Reset();
  UseFakeFactory(/*initAtOnce=*/true);
  GameAd* ready = MakeCore();
  ASSERT_EQ(ready->adList.size(), 3u);
  for (auto& e : ready->adList) EXPECT_EQ(e->state, AdState::None);
  ready->LoadAll();
  EXPECT_FALSE(ready->isAutoLoadAll);
  for (auto& e : ready->adList) EXPECT_EQ(e->state, AdState::Loading);
}

// A copy of a running core is a fresh one with its scene settings: the elements, the factory
// and the initialisation belong to the running core alone.
TEST_F(GameAdCoreTest, ACopyOfARunningCoreCarriesOnlyItsSettings) {
  RegisterAdsComponents();
  UseFakeFactory();
  GameAd* core = MakeCore();
  // Set by hand to a value that a new core does not have, so the copy can only have got it from
  // this one.
  core->isAutoLoadAll = true;
  ASSERT_TRUE(core->isInitSdk);
  ASSERT_EQ(core->adList.size(), 3u);

  auto copy = CopyAsTemplate(core->gameObject());
  GameAd* c = copy->GetComponent<GameAd>();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->isAutoLoadAll);
  EXPECT_FALSE(c->isInitSdk);
  EXPECT_TRUE(c->adList.empty());
  EXPECT_EQ(c->adFactory, nullptr);
  EXPECT_EQ(GameAd::ins, core);
}

// A screen that pays for rewarded ads listens while shown, and counts as shown exactly then;
// a copy of it (a template copy of its screen) neither listens nor counts.
TEST_F(GameAdCoreTest, ARewardedAdScreenPaysAndCountsOnlyWhileItListens) {
  // Declared outside the block below, so it is still there when holder is destroyed and for the
  // last event after that.
  struct Screen {
    int paid = 0;
    void Pay() { ++paid; }
  } screen;
  {
    RewardedAdScreen holder;
    EXPECT_FALSE(RewardedAdScreen::AnyShown());
    holder.Listen(&screen, &Screen::Pay);
    EXPECT_TRUE(RewardedAdScreen::AnyShown());
    // Copied while holder is listening. Had the subscription come along, the event below would pay
    // 2 instead of 1.
    RewardedAdScreen copy = holder;
    EXPECT_FALSE(copy.listening());
    GameAd::EventUserRewardReceived.Invoke();
    EXPECT_EQ(screen.paid, 1) << "once, by the listener only";
    holder.StopListening();
    EXPECT_FALSE(RewardedAdScreen::AnyShown());
    GameAd::EventUserRewardReceived.Invoke();
    EXPECT_EQ(screen.paid, 1);
    // Listening again lets the end of the block, not StopListening, end the subscription this
    // time.
    holder.Listen(&screen, &Screen::Pay);
  }
  EXPECT_FALSE(RewardedAdScreen::AnyShown()) << "a listener gone with its screen stops counting";
  GameAd::EventUserRewardReceived.Invoke();
  EXPECT_EQ(screen.paid, 1);
}

TEST_F(GameAdCoreTest, ImpressionsAndRewardsCarryTheLabelOfTheLastShowAdCall) {
  UseFakeFactory();
  InitFacebook();
  GameAd* core = MakeCore();
  core->LoadAll();
  FakeElement* r = Element(*core, Rewarded());
  FakeElement* b = Element(*core, Banner());
  core->ShowAd(Rewarded(), true, "revive");
  r->ReportLoaded();
  r->ReportImpression();
  // The ad is in Show, so this call reaches no adapter and logs no request; its label still
  // replaces "revive", and the reward that follows is logged with "shop".
  core->ShowAd(Rewarded(), false, "shop");  // a withdrawing call sets it too
  r->ReportReward();
  core->ShowAd(Banner(), true);
  b->ReportImpression();
  EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"ad_reward_req/revive", "ad_reward_impression/revive",
                                                      "ad_reward_reward/shop", "ad_banner_req/unknown",
                                                      "ad_banner_impression/unknown"}));
  // Every event that reached the client is in the report, with its value and parameters.
  auto lines = ReportLines("analytics");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2]["name"], "ad_reward_reward");
  EXPECT_EQ(lines[2]["value"], 1.0);
  EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"from", "shop"}}));
}

// One reward report feeds two events: the detailed one with unit, label and amount, and the
// argument-less one that the core raises from it.
TEST_F(GameAdCoreTest, EverySubscriberReceivesEachRewardOnce) {
  UseFakeFactory();
  GameAd* core = MakeCore();
  FakeElement* r = Element(*core, Rewarded());
  int revive = 0, coins = 0;
  std::vector<std::tuple<std::string, std::string, float>> detailed;
  uint64_t a = GameAd::EventUserRewardReceived.Add([&] { ++revive; });
  uint64_t b = GameAd::EventUserRewardReceived.Add([&] { ++coins; });
  uint64_t c = GameAd::EventRewardedVideoReceivedReward.Add(
      [&](const std::string& unit, const std::string& label, float amount) { detailed.emplace_back(unit, label, amount); });
  r->ReportReward();
  // Removed before the checks, as a failed ASSERT leaves the test and would keep handlers with
  // references to dead locals in static events.
  GameAd::EventUserRewardReceived.Remove(a);
  GameAd::EventUserRewardReceived.Remove(b);
  GameAd::EventRewardedVideoReceivedReward.Remove(c);
  EXPECT_EQ(revive, 1);
  EXPECT_EQ(coins, 1);
  ASSERT_EQ(detailed.size(), 1u);
  EXPECT_EQ(detailed[0], std::make_tuple(Rewarded(), std::string("lable"), 0.0f));

  // Once the core is gone it no longer turns rewards into the argument-less event.
  Destroy(&core->gameObject());
  // Destroy takes effect in the course of a frame, not at the call, so one must run before ins is
  // checked.
  frames.Frame();
  EXPECT_EQ(GameAd::ins, nullptr);
  int after = 0;
  uint64_t d = GameAd::EventUserRewardReceived.Add([&] { ++after; });
  GameAd::EventRewardedVideoReceivedReward.Invoke("x", "lable", 0.0f);
  GameAd::EventUserRewardReceived.Remove(d);
  EXPECT_EQ(after, 0);
}

TEST_F(GameAdCoreTest, EveryStateChangeIsReportedWithUnitTypeAndState) {
  UseFakeFactory();
  GameAd* core = MakeCore();
  core->LoadAll();
  Element(*core, Interstitial())->ReportLoaded();
  core->ShowAd(Interstitial(), true);
  auto lines = ReportLines("ad");
  std::vector<std::string> interstitial;
  for (auto& l : lines) {
    EXPECT_TRUE(l.contains("frame"));
    if (l["unit"] == Interstitial()) {
      EXPECT_EQ(l["type"], "Interstitial");
      interstitial.push_back(l["state"]);
    }
  }
  EXPECT_EQ(interstitial, (std::vector<std::string>{"Loading", "Loaded", "Show"}));
  EXPECT_EQ(lines.size(), 5u);  // banner and rewarded each went to Loading
}

}  // namespace
