// The customize screen in the real game scene: its tabs, the coin counter's count, and the way
// back to the road; the skin screen's rewarded-ad payouts.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/materials/material.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/mediation/game_ad.h"
#include "game/collections/customize_panel.h"
#include "game/collections/skin_panel.h"
#include "game/core/ui/ui_manager.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/report_capture.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Runs in the real game scene with 1000 coins and skins 1 and 5 owned, and starts each test with
// the customize screen already shown.
class CustomizeScreenTest : public ::testing::Test {
 protected:
  // The store has to be filled in the scene's callback, before the game reads it. The screen then
  // gets one frame before its parts are looked up.
  void SetUp() override {
    scene = std::make_unique<test::LevelScene>(true, [] {
      PreferenceStore::SetInt("PLAYER_COIN", 1000);
      PreferenceStore::SetInt("PLAYER_SKIN_5", 1);
    });
    UIManager::Instance->ShowPanel("CustomizePanel", true);
    scene->Frame();
    screen = UIManager::Instance->GetPanel("CustomizePanel")->GetComponent<CustomizePanel>();
    skins = screen->gameObject().GetComponentInChildren<SkinPanel>(true);
  }
  // Reads the number as displayed, which during a count differs from the player's real total. It
  // throws if the text does not begin with a number.
  int Counter() { return std::stoi(screen->text_Coin->text()); }
  // A tab's state shows in three places that must agree: the button's sprite, the colour of its
  // caption and whether its page is active.
  void ExpectTab(size_t i, bool chosen) {
    Button& b = *screen->btns_Type[i];
    EXPECT_EQ(b.GetComponent<Image>()->spriteName(), chosen ? "Image_TypeOnChosen" : "Image_TypeNotOnChosen") << "tab " << i;
    Color caption = b.gameObject().FindChild("Text_Type")->GetComponent<Text>()->color();
    EXPECT_EQ(caption, chosen ? Color(1, 1, 1, 1) : Color(0.59607846f, 0.59607846f, 0.59607846f, 1)) << "tab " << i;
    EXPECT_EQ(screen->typePanels[i]->activeSelf(), chosen) << "page " << i;
  }

  std::unique_ptr<test::LevelScene> scene;
  CustomizePanel* screen = nullptr;
  SkinPanel* skins = nullptr;
};

TEST_F(CustomizeScreenTest, TabsShowTheirPageWithTheChosenLookAndATabWithoutAPageDoesNothing) {
  ASSERT_EQ(screen->btns_Type.size(), 2u);
  ASSERT_EQ(screen->typePanels.size(), 2u);
  screen->btns_Type[1]->Click();
  ExpectTab(0, false);
  ExpectTab(1, true);
  // With two tabs the valid indexes are 0 and 1. Neither 2 nor -1 may hide the page that is
  // showing, so tab 1 is checked again afterwards.
  screen->OnClickBtnType(2);
  screen->OnClickBtnType(-1);
  ExpectTab(1, true);
  screen->btns_Type[0]->Click();
  ExpectTab(0, true);
  ExpectTab(1, false);
}

TEST_F(CustomizeScreenTest, TheCounterCountsToEachNewTotalInOneSecondAndEndsOnTheLast) {
  // Lets the count to the starting 1000 finish, so the next one begins from a known number.
  scene->Seconds(1.1f);
  EXPECT_EQ(Counter(), 1000);
  PlayerData* p = PlayerData::GetInstance();
  p->SetCoin(1300);
  // Halfway through the second, the counter must lie strictly between the old total and the new
  // one.
  scene->Seconds(0.5f);
  EXPECT_GT(Counter(), 1000);
  EXPECT_LT(Counter(), 1300);
  p->SetCoin(1600);  // a second count while the first still runs
  // 1.1 seconds after the first change its own count would be over, but the second count is only
  // 0.6 seconds old and must still be short of 1600. Another 0.5 seconds brings it to 1.1 and to
  // its end.
  scene->Seconds(0.6f);
  EXPECT_LT(Counter(), 1600) << "the later count takes its own second";
  scene->Seconds(0.5f);
  EXPECT_EQ(Counter(), 1600);
  // Changes made while the screen is hidden are followed too.
  UIManager::Instance->ShowPanel("CustomizePanel", false);
  p->SetCoin(200);
  scene->Seconds(1.1f);
  EXPECT_EQ(Counter(), 200);
}

TEST_F(CustomizeScreenTest, ReturningAfterChoosingSkinFiveBeginsALevelWhoseCarWearsIt) {
  test::ReportCapture report;
  // Cells count from 0, so cell 4 is skin 5, which SetUp made owned.
  skins->skinItems[4]->btn_Select->Click();
  EXPECT_EQ(report.Events("skin_selected"), (std::vector<std::string>{"skin_selected:5"}));
  screen->btn_Return->Click();
  scene->Frame();
  EXPECT_FALSE(UIManager::Instance->IsShown("CustomizePanel"));
  EXPECT_TRUE(UIManager::Instance->IsShown("StartPanel"));
  // The capture began after the scene's own first level, so the one event here comes from the
  // return button.
  EXPECT_EQ(report.Events("level_begin").size(), 1u);
  Player* car = scene->gm().playerManager->curPlayer.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->model->GetComponent<MeshRenderer>()->sharedMaterial->mainTexture(), Resources::Load<Texture>("PlayerSkinTextures/5"));
}

TEST_F(CustomizeScreenTest, RewardedAdsPayWhatTheScreenAskedForAndOnlyWhileItIsShown) {
  PlayerData* p = PlayerData::GetInstance();
  GameAd::EventUserRewardReceived.Invoke();  // nothing asked yet
  EXPECT_EQ(p->Coin(), 1000);
  // Set directly in place of a tap on the button, so the payout is tested without an ad being
  // shown.
  skins->rewardType = SkinPanel::reward100Coin;
  GameAd::EventUserRewardReceived.Invoke();
  GameAd::EventUserRewardReceived.Invoke();  // the kind stays: a second payout pays again
  // Two payouts of 100 on top of 1000; the one received before anything was asked for added
  // nothing.
  EXPECT_EQ(p->Coin(), 1200);

  // A human skin with one ad left: the payout unlocks it without moving the selection.
  SkinDataManager::OnWatchAd(19);
  SkinDataManager::OnWatchAd(19);
  SkinDataManager::OnWatchAd(19);
  // Cell 18 is skin 19, the first of the ad skins.
  SkinItem& cell = *skins->skinItems[18];
  // The ads above were counted through the manager and not through the screen, so the label is
  // brought up to date here: 4 - 3 = 1 left.
  cell.UpdateAdUnlockNum();
  EXPECT_EQ(cell.adUnlockImage->child(0)->GetComponent<Text>()->text(), "\u00D71");
  const int selectedBefore = skins->curSkin->id();
  test::ReportCapture report;
  skins->rewardType = SkinPanel::rewardReduceAdUnlockNum;
  skins->curAdUnclockSkin = &cell;
  // The payout takes the last ad off the count, which unlocks the skin. The cell then swaps its ad
  // badge and watch button for the select button.
  GameAd::EventUserRewardReceived.Invoke();
  EXPECT_EQ(report.Events("sound"), (std::vector<std::string>{"sound:Win"}));
  EXPECT_FALSE(cell.adUnlockImage->activeSelf());
  EXPECT_FALSE(cell.btn_WatchAd->gameObject().activeSelf());
  EXPECT_TRUE(cell.btn_Select->gameObject().activeSelf());
  EXPECT_EQ(cell.material()->shader().name(), "Standard");
  // Only a tap on a cell selects a skin; an unlock paid for by an ad leaves the worn one alone.
  EXPECT_EQ(skins->curSkin->id(), selectedBefore);

  // Hidden, the screen hears no payout.
  skins->rewardType = SkinPanel::reward100Coin;
  UIManager::Instance->ShowPanel("CustomizePanel", false);
  GameAd::EventUserRewardReceived.Invoke();
  EXPECT_EQ(p->Coin(), 1200);
}

// The watch-ad button through the ad core: nothing without a loaded ad; with one, the ad is shown
// and its reward counts one ad for that skin.
TEST_F(CustomizeScreenTest, TheWatchAdButtonShowsARewardedAdWhosePayoutCountsForItsSkin) {
  MoPubAdUnit::Use(AdUnitConfig::Defaults());
  // Has to be set before the GameAd component is added, so that the core builds its ads from the
  // fake factory. The cast to FakeElement below depends on it.
  GameAd::SetFactoryMaker([] { return std::make_unique<test::FakeFactory>(); });
  GameAd* core = GameObject::Create("GameAd")->AddComponent<GameAd>();
  auto* ad = static_cast<test::FakeElement*>(core->GetAdElement(MoPubAdUnit::RewardedVideoAdUnits()[0]));
  ASSERT_NE(ad, nullptr);
  // Cell 21 is skin 22, an ad skin that nobody has watched an ad for, so its count is 4.
  SkinItem& cell = *skins->skinItems[21];
  cell.btn_WatchAd->Click();
  EXPECT_TRUE(ad->shows.empty()) << "no loaded ad: the tap does nothing";
  // Only now is an ad ready, so the same tap that did nothing before leads to a show.
  ad->ReportLoaded();
  cell.btn_WatchAd->Click();
  ASSERT_FALSE(ad->shows.empty());
  EXPECT_TRUE(ad->shows.back());
  ad->ReportReward();
  // One reward takes the count from 4 to 3 in memory, in the store and on the cell's label.
  EXPECT_EQ(SkinDataManager::Getdata(22)->unlockAdNum, 3);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_UNLOCK_AD_NUM22"), 3);
  EXPECT_EQ(cell.adUnlockImage->child(0)->GetComponent<Text>()->text(), "\u00D73");
  ad->ReportClose();
  // The core goes first, with a frame for the destruction to happen, and only then are the fake
  // factory and the ad units put back for later tests.
  Destroy(&core->gameObject());
  scene->Frame();
  GameAd::SetFactoryMaker({});
  MoPubAdUnit::Reload();
}

}  // namespace
