// The skin and decoration catalogues on the preference store: the load rule, unlocks and ad
// counts with their sound, keys and events in order, restarts, and ids that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/decoration_data_manager.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/profile/player_data.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/report_capture.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// Each test starts with an empty store and catalogues not yet loaded, so whatever it writes before
// its first catalogue call is what the load reads.
class CatalogueTest : public ::testing::Test {
 protected:
  // The restart test leaves its file open when it ends, as TearDown does not close the store.
  // Close here detaches such a file before DeleteAll and the first load of the new test.
  void SetUp() override {
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    Restart();
    // The "Win" sound shows in the report as a "sound" line.
    GameObject::Create("Audio")->AddComponent<AudioManager>();
  }
  // The events belong to the class and not to an instance, so handlers added by one test would
  // still be there in the next. Those handlers capture test locals by reference, which are gone by
  // then, so they have to be cleared here.
  void TearDown() override {
    Restart();
    SkinDataManager::OnSkinUnlockedEvent.Clear();
    SkinDataManager::OnWactchAdEvent.Clear();
  }
  // What an app restart does to the catalogues: they load from the store again on next use.
  static void Restart() {
    SkinDataManager::ResetForTests();
    DecorationDataManager::ResetForTests();
    PlayerData::ResetForTests();
  }
  test::FrameDriver frames;
};

// Keeps the order of the list, so a comparison with the result checks the order of the skins as
// well as which ones are locked.
std::vector<int> LockedIds(const std::vector<SkinData*>& skins) {
  std::vector<int> ids;
  for (const SkinData* s : skins) ids.push_back(s->id);
  return ids;
}

TEST_F(CatalogueTest, AFreshInstallOwnsOnlySkinOneAndDecorationOne) {
  auto& skins = SkinDataManager::GetDataList();
  ASSERT_EQ(skins.size(), 27u);
  for (int p = 0; p < 27; ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    // Positions count from 0 and ids from 1: position 0 holds skin 1, position 26 holds skin 27.
    EXPECT_EQ(skins[p].id, p + 1);
    EXPECT_EQ(skins[p].hasUnlocked, p == 0);
    // Positions 0 to 17 are ids 1 to 18, unlocked with coins; positions 18 to 26 are ids 19 to 27,
    // unlocked with ads. The ad count starts at 4 for both kinds.
    EXPECT_EQ(skins[p].unlockType, p < 18 ? UnlockType::Coin : UnlockType::Ad);
    EXPECT_EQ(skins[p].unlockAdNum, 4);
  }
  // Compares addresses, not contents: a reference taken earlier must still point at the live list.
  EXPECT_EQ(&SkinDataManager::GetDataList(), &skins) << "one list for the life of the process";
  // The first nine skins are ids 1 to 9; skin 1 is owned, which leaves these eight in ascending
  // order.
  EXPECT_EQ(LockedIds(SkinDataManager::GetLockedSkinList(0)), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(SkinDataManager::GetAllLockedSkins().size(), 26u);

  auto& decorations = DecorationDataManager::GetDataList();
  ASSERT_EQ(decorations.size(), 4u);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(decorations[p].Id, p + 1);
    EXPECT_EQ(decorations[p].hasUnlocked, p == 0);
  }
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 1);
  // Checked last, after both lists and the current decoration have been read, so a write by any of
  // those loads would show here.
  EXPECT_TRUE(PreferenceStore::All().empty()) << "loading writes nothing";
}

TEST_F(CatalogueTest, OnlyAStoredOneUnlocksAndSkinOneIsOwnedWhateverItsKeyHolds) {
  struct Row {
    const char* key;
    int stored;
    int id;
    bool owned;
  };
  // Skin 1 stays owned even against a stored 0. For the others the test is equality with 1, not
  // "non-zero": 2 and -1 both read as locked.
  const Row rows[] = {
      {"PLAYER_SKIN_1", 0, 1, true},   // a stored 0 for skin 1
      {"PLAYER_SKIN_5", 1, 5, true},
      {"PLAYER_SKIN_6", 2, 6, false},  // anything but 1 reads locked
      {"PLAYER_SKIN_7", -1, 7, false},
      {"PLAYER_SKIN_19", 1, 19, true},
  };
  // The store is filled before the first Getdata call because the catalogue loads on first use.
  for (const Row& r : rows) PreferenceStore::SetInt(r.key, r.stored);
  PreferenceStore::SetString("PLAYER_SKIN_8", "1");  // the wrong type reads as the default
  // Decoration 1 follows the rule of skin 1 and is owned despite the 0. Decoration 4 holds 2 and
  // so reads as locked.
  PreferenceStore::SetInt("PLAYER_DECORATION_1", 0);
  PreferenceStore::SetInt("PLAYER_DECORATION_3", 1);
  PreferenceStore::SetInt("PLAYER_DECORATION_4", 2);
  for (const Row& r : rows) EXPECT_EQ(SkinDataManager::Getdata(r.id)->hasUnlocked, r.owned) << r.key;
  EXPECT_FALSE(SkinDataManager::Getdata(8)->hasUnlocked);
  // The default of -1 differs from the stored 0, so getting 0 proves that the key still exists and
  // was not corrected to 1 by the load.
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_1", -1), 0) << "reading never rewrites";
  const bool decorationOwned[] = {true, false, true, false};
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(DecorationDataManager::GetData(id)->hasUnlocked, decorationOwned[id - 1]);
}

TEST_F(CatalogueTest, TheFourthAdUnlocksAHumanSkinBeforeTheCountIsStoredAndCounted) {
  test::ReportCapture report;
  std::vector<std::string> order;
  // The handler reads the store while the event is being raised, so the log shows which writes had
  // already happened at that moment.
  SkinDataManager::OnSkinUnlockedEvent.Add([&](int id) {
    order.push_back("unlocked " + std::to_string(id) + " count stored " +
                    std::to_string(PreferenceStore::GetInt("PLAYER_SKIN_UNLOCK_AD_NUM19", -1)));
  });
  SkinDataManager::OnWactchAdEvent.Add([&](int id) { order.push_back("ad " + std::to_string(id)); });

  // Three ads take the count from 4 to 1, which must neither unlock the skin nor play a sound.
  for (int ad = 1; ad <= 3; ++ad) SkinDataManager::OnWatchAd(19);
  EXPECT_FALSE(SkinDataManager::Getdata(19)->hasUnlocked);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_UNLOCK_AD_NUM19", -1), 1);
  EXPECT_TRUE(report.Events("sound").empty());
  SkinDataManager::OnWatchAd(19);

  EXPECT_TRUE(SkinDataManager::Getdata(19)->hasUnlocked);
  EXPECT_EQ(SkinDataManager::Getdata(19)->unlockAdNum, 0);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_19", -1), 1);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_UNLOCK_AD_NUM19", -1), 0);
  // The count's key has no underscore between NUM and the id. A key spelled with one would lose
  // the progress players have already saved.
  EXPECT_FALSE(PreferenceStore::HasKey("PLAYER_SKIN_UNLOCK_AD_NUM_19"));
  // On the fourth ad the unlock comes first, while the store still holds the 1 left by the third.
  // The count of 0 is stored after that, and the ad event still follows the unlock event.
  EXPECT_EQ(order, (std::vector<std::string>{"ad 19", "ad 19", "ad 19", "unlocked 19 count stored 1", "ad 19"}));
  // The sound comes before the unlock event. The capture has run since the start, so this also
  // shows that the first three ads reported no events.
  EXPECT_EQ(report.Events(), (std::vector<std::string>{"sound:Win", "skin_unlocked:19"}));
}

TEST_F(CatalogueTest, AdCountsUnlocksAndTheCurrentDecorationSurviveAnAppRestart) {
  test::ScratchDir dir;
  // The file is opened before the first catalogue call, so the catalogues load from it and their
  // later writes go into it.
  ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  SkinDataManager::OnWatchAd(20);
  SkinDataManager::OnWatchAd(20);
  SkinDataManager::Unlock(21);
  SkinDataManager::OnWatchAd(21);  // owned by a reward: the count still moves and is kept
  DecorationDataManager::Unlock(4);
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 4) << "an unlocked decoration becomes current at once";

  // Closing the store and resetting the managers drops what is held in memory, so the values
  // checked below can only come from the file.
  PreferenceStore::Close();
  Restart();
  ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  // Two ads watched: 4 - 2 = 2 left, which is not enough to unlock skin 20.
  EXPECT_EQ(SkinDataManager::Getdata(20)->unlockAdNum, 2);
  EXPECT_FALSE(SkinDataManager::Getdata(20)->hasUnlocked);
  EXPECT_TRUE(SkinDataManager::Getdata(21)->hasUnlocked);
  EXPECT_EQ(SkinDataManager::Getdata(21)->unlockAdNum, 3);
  EXPECT_TRUE(DecorationDataManager::GetData(4)->hasUnlocked);
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 4);
}

TEST_F(CatalogueTest, IdsOutsideTheCataloguesChangeNothing) {
  test::ReportCapture report;
  int events = 0;
  SkinDataManager::OnSkinUnlockedEvent.Add([&](int) { ++events; });
  SkinDataManager::OnWactchAdEvent.Add([&](int) { ++events; });
  // The ids on both sides of the valid range 1 to 27: 0 is just below it and 28 just above.
  for (int id : {0, -1, 28, 1000}) {
    SkinDataManager::Unlock(id);
    SkinDataManager::OnWatchAd(id);
    SkinDataManager::StoreUnlock(id);
    EXPECT_EQ(SkinDataManager::Getdata(id), nullptr);
  }
  // The decorations end at 4, so 5 is the first id past them.
  for (int id : {0, 5, -3}) {
    DecorationDataManager::Unlock(id);
    EXPECT_EQ(DecorationDataManager::GetData(id), nullptr);
  }
  EXPECT_EQ(events, 0);
  // Looks at all report lines, so an "Win" sound played for a bad id would fail here even though
  // it raises no skin event.
  EXPECT_TRUE(report.Lines().empty());
  EXPECT_TRUE(PreferenceStore::All().empty());
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 1);
}

TEST_F(CatalogueTest, AStoredCurrentDecorationOutsideTheRangeReadsAsTheNearestBoundAndStaysStored) {
  // Each pair is the stored value and the value read: 7 comes down to 4, 0 and -2 come up to 1,
  // and 3 stays. Decoration 3 is not owned in this test, so the read checks the range only and not
  // ownership.
  for (auto [stored, read] : {std::pair{7, 4}, {0, 1}, {-2, 1}, {3, 3}}) {
    // Each pass starts like a new run, so nothing remembered from the pass before can answer the
    // read.
    Restart();
    PreferenceStore::SetInt("PLAYER_CURRENT_DECORATION_ID", stored);
    EXPECT_EQ(DecorationDataManager::CurDecorationId(), read) << "stored " << stored;
    EXPECT_EQ(PreferenceStore::GetInt("PLAYER_CURRENT_DECORATION_ID"), stored);
  }
  // A read leaves an out-of-range value in the store, but a write does not put one there: 9 is
  // stored as 4.
  DecorationDataManager::SetCurDecorationId(9);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_CURRENT_DECORATION_ID"), 4) << "a write stores the clamped value";
}

TEST_F(CatalogueTest, RandomUnlocksChooseOnlyLockedSkinsAndDoNothingWhenNoneIsLeft) {
  test::ReportCapture report;
  // A fixed seed makes the draws the same on each run.
  Random::InitState(3);
  // Skins 2 to 18 are the 17 locked coin skins, so 17 draws without a repeat use them up.
  for (int i = 0; i < 17; ++i) SkinDataManager::UnlockRandomCarSkin();
  EXPECT_TRUE(SkinDataManager::GetLockedSkinList(0).empty());
  EXPECT_TRUE(SkinDataManager::GetLockedSkinList(9).empty());
  EXPECT_EQ(report.Events("sound").size(), 17u) << "each draw unlocked a new skin";
  SkinDataManager::UnlockRandomCarSkin();
  EXPECT_EQ(report.Events("sound").size(), 17u) << "no car skin left: no sound";

  // The nine ad skins, ids 19 to 27. The call only picks an id and unlocks nothing, so the loop
  // has to unlock it or the same skin could be drawn again.
  for (int i = 0; i < 9; ++i) {
    auto id = SkinDataManager::GetRandomLockedHumanSkinId();
    ASSERT_TRUE(id.has_value());
    EXPECT_FALSE(SkinDataManager::Getdata(*id)->hasUnlocked);
    SkinDataManager::Unlock(*id);
  }
  EXPECT_FALSE(SkinDataManager::GetRandomLockedHumanSkinId().has_value());
  SkinDataManager::UnlockRandomHumanSkin();
  // 17 coin skins and 9 ad skins make 26 sounds; the draw made with nothing left added none.
  EXPECT_EQ(report.Events("sound").size(), 26u);
  EXPECT_TRUE(SkinDataManager::GetAllLockedSkins().empty());

  // Unlocking an owned skin repeats the sound and the event.
  SkinDataManager::Unlock(1);
  EXPECT_EQ(report.Events("skin_unlocked").back(), "skin_unlocked:1");
}

TEST_F(CatalogueTest, AStoredCurrentSkinThatIsNotOwnedIsWornAsSkinOneWithoutRewritingIt) {
  PreferenceStore::SetInt("PLAYER_SKIN_5", 1);
  struct Row {
    int stored;
    int worn;
  };
  // Skin 5 was stored as owned and skin 1 needs no key. Skin 6 is in range but locked, while 0, 28
  // and -4 are no skins at all; these four fall back to 1.
  for (Row r : {Row{5, 5}, Row{1, 1}, Row{6, 1}, Row{0, 1}, Row{28, 1}, Row{-4, 1}}) {
    EXPECT_EQ(SkinDataManager::WearableSkinId(r.stored), r.worn) << "stored " << r.stored;
  }
  PreferenceStore::SetInt("CURRENT_SKIN_ID", 6);
  // CurSkinID gives the raw stored id, and WearableSkinId turns it into one the player owns. Code
  // that dresses the car needs both steps.
  EXPECT_EQ(SkinDataManager::WearableSkinId(PlayerData::GetInstance()->CurSkinID()), 1);
  EXPECT_EQ(PreferenceStore::GetInt("CURRENT_SKIN_ID"), 6);
}

TEST_F(CatalogueTest, APurchaseInABatchIsHeardOfOnlyOnceCoinsAndUnlockAreBothStored) {
  PlayerData* p = PlayerData::GetInstance();
  // Set before the handler is added, so this change is not in the list of what was heard.
  p->SetCoin(2000);
  std::vector<std::string> heard;
  p->OnCoinChangedEvent.Add([&](int coin) {
    heard.push_back("coin " + std::to_string(coin) + " skin stored " + std::to_string(PreferenceStore::GetInt("PLAYER_SKIN_7")));
  });
  {
    // While the batch is open the coin event is held back. Without it the handler would run inside
    // TrySubMoney, when the coins are gone but the skin is not stored yet.
    PreferenceStore::Batch batch;
    ASSERT_TRUE(p->TrySubMoney(1500));
    EXPECT_TRUE(heard.empty());
    SkinDataManager::StoreUnlock(7);
  }
  // 2000 - 1500 = 500. The event arrives once, as the batch goes out of scope, and by then the
  // handler finds the unlock in the store.
  EXPECT_EQ(heard, (std::vector<std::string>{"coin 500 skin stored 1"}));
}

}  // namespace
