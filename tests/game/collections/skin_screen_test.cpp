// The skin screen inside the real game scene: opening it, the random unlock's steps and timing,
// and a random unlock interrupted by hiding the screen or by the app being killed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/materials/material.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/collections/customize_panel.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/collections/skin_panel.h"
#include "game/core/ui/ui_manager.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/report_capture.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// A seed whose first draw of Range(0, n) is k, so a test can fix which locked skin is bought.
uint64_t SeedDrawing(int k, int n) {
  for (uint64_t s = 1;; ++s) {
    Random::InitState(s);
    if (Random::Range(0, n) == k) return s;
  }
}

class SkinScreenTest : public ::testing::Test {
 protected:
  // Page 0 with skins 4, 7 and 8 still locked, 2000 coins, on a store file.
  void SetUp() override {
    scene = std::make_unique<test::LevelScene>(true, [this] {
      ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
      for (int id : {2, 3, 5, 6, 9}) PreferenceStore::SetInt("PLAYER_SKIN_" + std::to_string(id), 1);
      PreferenceStore::SetInt("PLAYER_COIN", 2000);
    });
    PlayerData::GetInstance()->OnSkinIdChangedEvent.Add([this](int id) { selected.push_back(id); });
  }
  void TearDown() override {
    scene.reset();
    PreferenceStore::Close();
  }
  SkinPanel& OpenSkinScreen() {
    GameObject* screen = UIManager::Instance->GetPanel("CustomizePanel");
    EXPECT_NE(screen, nullptr);
    UIManager::Instance->ShowPanel("CustomizePanel", true);
    scene->Frame();
    panel = screen->GetComponentInChildren<SkinPanel>(true);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  bool CellTextured(int id) {
    MaterialPtr m = panel->skinItems[id - 1]->material();
    return m && m->shader().name() == "Standard" && m->color() == Color::White();
  }

  test::ScratchDir dir;
  std::unique_ptr<test::LevelScene> scene;
  SkinPanel* panel = nullptr;
  std::vector<int> selected;
};

TEST_F(SkinScreenTest, OpeningShowsTheCatalogueAndSelectsTheCurrentSkinInCellAndPreview) {
  PlayerData::GetInstance()->SetCurSkinID(5);
  SkinPanel& p = OpenSkinScreen();
  ASSERT_EQ(p.skinItems.size(), 27u);
  for (int id = 1; id <= 27; ++id) {
    SkinItem& cell = *p.skinItems[id - 1];
    const bool owned = id == 1 || id == 2 || id == 3 || id == 5 || id == 6 || id == 9;
    EXPECT_EQ(cell.id(), id);
    EXPECT_EQ(cell.lockedImage->activeSelf(), !owned) << id;
    EXPECT_EQ(cell.btn_Select->gameObject().activeSelf(), owned) << id;
    EXPECT_EQ(cell.btn_WatchAd->gameObject().activeSelf(), !owned && id > 18) << id;
    EXPECT_EQ(cell.material()->color(), owned ? Color::White() : Color::Black()) << id;
  }
  EXPECT_EQ(p.skinItems[18]->adUnlockImage->child(0)->GetComponent<Text>()->text(), "\u00D74");
  scene->Seconds(0.2f);
  EXPECT_FLOAT_EQ(p.skinItems[4]->skinLayout->transform().localScale().x, 200);
  EXPECT_FLOAT_EQ(p.skinItems[0]->skinLayout->transform().localScale().x, 160);
  // The chosen skin's cell stands out.
  EXPECT_EQ(p.skinItems[4]->GetComponent<Image>()->color(), SkinItem::SelectedTint());
  EXPECT_EQ(p.skinItems[0]->GetComponent<Image>()->color(), Color::White());
  // The preview shares the selected cell's very material and mesh.
  EXPECT_EQ(p.layout->GetComponent<MeshRenderer>()->sharedMaterial, p.skinItems[4]->material());
  EXPECT_EQ(p.layout->GetComponent<MeshFilter>()->sharedMesh, p.skinItems[4]->skinLayout->GetComponent<MeshFilter>()->sharedMesh);
  EXPECT_TRUE(p.btns_UnlockRandom[0]->interactable());
}

TEST_F(SkinScreenTest, ARandomUnlockPaysAndStoresFirstThenShowsThirteenStepsInOnePointThreeSeconds) {
  SkinPanel& p = OpenSkinScreen();
  test::ReportCapture report;
  selected.clear();
  Random::InitState(SeedDrawing(1, 3));  // the second of the locked skins 4, 7, 8
  p.btns_UnlockRandom[0]->Click();

  // Paid, drawn and stored at once, before anything is shown.
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 500);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_COIN"), 500);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_SKIN_7"), 1);
  EXPECT_EQ(p.UnlockChosen(0), 7);
  EXPECT_FALSE(p.btns_UnlockRandom[0]->interactable());
  p.btns_UnlockRandom[0]->Click();  // ignored while it runs
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 500);

  const float start = Time::time();
  test::RunUntil(start + 1.25f);
  EXPECT_TRUE(p.UnlockRunning(0));
  EXPECT_TRUE(report.Events("skin_unlocked").empty()) << "the unlock is shown only at the end";
  EXPECT_FALSE(CellTextured(7)) << "the animation shows the lock states from before the purchase";
  test::RunUntil(start + 1.35f);
  EXPECT_FALSE(p.UnlockRunning(0));

  // Two laps over 4, 7, 8, then the run from cell 0 selecting the locked cells up to 7.
  EXPECT_EQ(selected, (std::vector<int>{4, 7, 8, 4, 7, 8, 4, 7}));
  EXPECT_EQ(report.Events("sound"), (std::vector<std::string>{"sound:ButtonClicked", "sound:Win"})) << "the tap, then the unlock";
  EXPECT_EQ(report.Events("skin_unlocked"), (std::vector<std::string>{"skin_unlocked:7"}));
  ASSERT_EQ(report.Events("coins").size(), 1u) << "the coins were taken once, at the tap";
  EXPECT_EQ(report.Lines()[0]["event"], "coins");
  EXPECT_EQ(report.Lines()[0]["value"], 500);
  EXPECT_EQ(PlayerData::GetInstance()->CurSkinID(), 7);
  EXPECT_EQ(p.curSkin->id(), 7);
  EXPECT_TRUE(CellTextured(7));
  EXPECT_EQ(p.layout->GetComponent<MeshRenderer>()->sharedMaterial, p.skinItems[6]->material());
  EXPECT_TRUE(p.btns_UnlockRandom[0]->interactable()) << "4 and 8 are still locked";
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 500);
}

TEST_F(SkinScreenTest, HidingMidAnimationFinishesTheUnlockAtOnceAndAKillKeepsCoinsAndSkin) {
  SkinPanel& p = OpenSkinScreen();
  Random::InitState(SeedDrawing(2, 3));  // skin 8
  p.btns_UnlockRandom[0]->Click();
  const float start = Time::time();
  test::RunUntil(start + 0.55f);

  // A kill now: what the file holds is what a restart reads. The car has passed locked skins,
  // but the store holds only the won one as worn.
  ASSERT_FALSE(selected.empty());
  EXPECT_NE(selected.back(), 8) << "the animation is still on its way";
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_COIN"), 500);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_SKIN_8"), 1);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "CURRENT_SKIN_ID"), 8);

  test::ReportCapture report;
  UIManager::Instance->ShowPanel("CustomizePanel", false);
  EXPECT_FALSE(p.UnlockRunning(0));
  EXPECT_EQ(report.Events("skin_unlocked"), (std::vector<std::string>{"skin_unlocked:8"}));
  EXPECT_EQ(PlayerData::GetInstance()->CurSkinID(), 8);
  EXPECT_TRUE(CellTextured(8));
  EXPECT_TRUE(p.btns_UnlockRandom[0]->interactable());
  selected.clear();
  scene->Seconds(2);
  EXPECT_TRUE(selected.empty()) << "nothing of the animation runs on";
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 500);
  EXPECT_EQ(report.Events("skin_unlocked").size(), 1u);
}

// The app ending mid-animation (its scene torn down) reports nothing after the run's last line;
// the purchase was stored at the tap.
TEST_F(SkinScreenTest, TheAppEndingMidAnimationReportsNothingMoreAndKeepsThePurchase) {
  SkinPanel& p = OpenSkinScreen();
  Random::InitState(SeedDrawing(0, 3));  // skin 4
  p.btns_UnlockRandom[0]->Click();
  scene->Seconds(0.5f);
  test::ReportCapture report;
  test::LevelScene::Reset();
  EXPECT_TRUE(report.Lines().empty());
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 500);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_4"), 1);
}

// The "+100" coins fly from the button's place as the screen is laid out, not from where the
// button stood when the screen was set up (before any layout).
TEST_F(SkinScreenTest, TheHundredCoinsFlyFromTheirButton) {
  SkinPanel& p = OpenSkinScreen();
  UiSystem::Layout();
  std::set<uint64_t> before;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) { before.insert(o.GetInstanceID()); });
  p.rewardType = SkinPanel::reward100Coin;
  p.GetReward();
  std::vector<Vector3> starts;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) {
    if (o.name() == "CoinIcon" && !before.count(o.GetInstanceID())) starts.push_back(o.transform().position());
  });
  ASSERT_FALSE(starts.empty());
  const Vector3 button = p.btn_Get100Coin[0]->transform().position();
  for (const Vector3& at : starts) EXPECT_LT(glm::distance(at, button), 0.5f) << at.x << "," << at.y << " against " << button.x << "," << button.y;
}

TEST_F(SkinScreenTest, APageWithNoLockedSkinLeftHasItsRandomButtonDisabled) {
  for (int id : {4, 7, 8}) SkinDataManager::Unlock(id);
  SkinPanel& p = OpenSkinScreen();
  EXPECT_FALSE(p.btns_UnlockRandom[0]->interactable());
  EXPECT_TRUE(p.btns_UnlockRandom[1]->interactable());
  p.OnClickUnlockRandom(0);
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 2000) << "nothing to buy: nothing taken";
}

}  // namespace

namespace {

TEST_F(SkinScreenTest, TheRandomUnlockLooksOutOfReachWithoutItsPrice) {
  PlayerData::GetInstance()->SetCoin(280);
  SkinPanel& p = OpenSkinScreen();
  scene->Frame();
  auto look = [&] { return p.btns_UnlockRandom[0]->GetComponent<CanvasGroup>()->alpha; };
  EXPECT_LT(look(), 0.6f) << "280 coins of 1500";
  p.btns_UnlockRandom[0]->Click();
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 280) << "a tap does nothing";
  PlayerData::GetInstance()->SetCoin(SkinPanel::UnlockRandomPrice);
  EXPECT_EQ(look(), 1.0f) << "the look follows the coins while the screen shows";
}

}  // namespace
