// The feedback layer: coin icons, water colours, the death effect's colour, the sound and
// vibration switches, the chest opening, particle time limits and the screenshot file name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_vibrator.h"
#include "engine/platform/device_clock.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/water_surface.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/sound/easy_vibro.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/effects/particle_time_limit.h"
#include "game/core/hazards/reward_box.h"
#include "game/core/effects/screen_cut.h"
#include "game/core/sound/vibrate_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// The sound and vibration switches, the audio history, the vibrator and the profile are static
// state that outlives a test, so each test starts from both switches on and empty records. The
// counts checked below depend on that.
class EffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LevelScene::InitOnce(); }
  void SetUp() override {
    AudioSystem::ClearHistory();
    DesktopVibrator::Instance().Reset();
    AudioManager::isSonance = true;
    VibrateManager::isVibrate = true;
    PlayerData::ResetForTests();
  }
  // Runs even when an assertion ends a test early, so a switch left off cannot silence later
  // tests.
  void TearDown() override {
    AudioManager::isSonance = true;
    VibrateManager::isVibrate = true;
    DesktopVibrator::Instance().Reset();
    PlayerData::ResetForTests();
  }
  test::CleanScene clean;
};

TEST_F(EffectsTest, CoinIconsFlyOneForEveryFiveCoinsAndRemoveThemselves) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* counter = GameObject::Create("CoinCounter", &canvas->transform());
  counter->transform().SetPosition({4, 9, 0});
  auto icon = GameObject::CreateTemplate("CoinIcon");
  auto* effects = GameObject::Create("Managers")->AddComponent<EffectManager>();
  // The manager is given a plain pointer; the local owner must stay alive as long as icons are
  // being made.
  effects->coinTemplate = icon.get();
  effects->coinIconTrans = &counter->transform();

  struct Case {
    int coins, icons;
  };
  // The icon count is the coins divided by five, rounded down: 4 gives none, 9 gives one, 300
  // gives 60.
  for (Case c : {Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{100, 20}, Case{300, 60}}) {
    effects->ShowCoinGetEffect(c.coins, {1, 1, 0});
    // The icons become siblings of the counter, which is itself the one extra child.
    EXPECT_EQ(canvas->childCount(), static_cast<size_t>(1 + c.icons)) << c.coins << " coins";
    test::RunSeconds(0.95f);  // out 0.1, wait 0.3, in at most 0.5
    EXPECT_EQ(canvas->childCount(), 1u) << "the icons of " << c.coins << " coins are gone after their flight";
  }
}

TEST_F(EffectsTest, CoinIconsLeaveFromTheButtonAndEndOnTheCounter) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* counter = GameObject::Create("CoinCounter", &canvas->transform());
  counter->transform().SetPosition({4, 9, 0});
  auto icon = GameObject::CreateTemplate("CoinIcon");
  auto* effects = GameObject::Create("Managers")->AddComponent<EffectManager>();
  effects->coinTemplate = icon.get();
  effects->coinIconTrans = &counter->transform();
  effects->ShowCoinGetEffect(5, {1, 1, 0});
  // Child 0 is the counter, so child 1 is the single icon that five coins produce.
  Transform& flying = canvas->transform().GetChild(1)->gameObject().transform();
  EXPECT_EQ(flying.position(), Vector3(1, 1, 0));
  // Euler (180, 0, z): turned over, spun about its face.
  EXPECT_LT(glm::length(flying.rotation() * Vec3::forward - Vector3(0, 0, -1)), 1e-4f);
  test::RunSeconds(0.1f);
  const float out = glm::length(flying.position() - Vector3(1, 1, 0));
  // The first leg ends between 0.5 and 1 unit from the button; the bounds add 0.01 of slack on
  // both sides.
  EXPECT_GE(out, 0.49f);
  EXPECT_LE(out, 1.01f);
  // At 0.4 s in all, the 0.1 s leg out and the 0.3 s pause are just over, so the icon should not
  // have moved on yet.
  test::RunSeconds(0.3f);
  EXPECT_LT(glm::length(flying.position() - Vector3(1, 1, 0)) - out, 1e-4f) << "it waits";
  // The icon flies on to the counter and goes when it lands; the last place it was seen is at
  // most one frame's flight (under 0.75 units at the fastest) short of the counter.
  Ref<GameObject> alive(&flying.gameObject());
  // The position is read before each frame because the frame may destroy the icon; the Ref turns
  // false once it has.
  Vector3 last = flying.position();
  for (int frame = 0; alive && frame < 120; ++frame) {
    last = alive->transform().position();
    test::RunFrame();
  }
  EXPECT_FALSE(alive) << "the icon is destroyed when its flight ends";
  EXPECT_LT(glm::length(last - Vector3(4, 9, 0)), 0.75f);
}

TEST_F(EffectsTest, TheWaterTakesAListedColourOnCommonLevelsAndThePinkOnBonusLevels) {
  GameObject* water = GameObject::Create("Water");
  auto* surface = water->AddComponent<WaterSurface>();
  auto* effects = GameObject::Create("Managers")->AddComponent<EffectManager>();
  effects->waterBG = water;
  effects->waterColor = {*Color::ParseHtml("#112233"), *Color::ParseHtml("#445566"), *Color::ParseHtml("#778899")};
  bool seen[3] = {false, false, false};
  // The colour is drawn at random. If the three are equally likely, 60 draws miss one of them with
  // a chance of about 1 in 10 billion.
  for (int i = 0; i < 60; ++i) {
    effects->UpdateBGWater();
    const Color c = surface->material()->GetColor("_Color");
    // Starts false on each draw, so a colour outside the list fails at once, while seen gathers
    // hits over all draws.
    bool listed = false;
    for (int k = 0; k < 3; ++k)
      if (c == effects->waterColor[k]) listed = seen[k] = true;
    ASSERT_TRUE(listed);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "any of the colours may come";
  effects->OnBonusLevel();
  EXPECT_EQ(surface->material()->GetColor("_Color"), *Color::ParseHtml("#FF00D9"));
}

TEST_F(EffectsTest, TheCarDeathEffectTakesTheSkinColourAndGoesAfterThreeSeconds) {
  auto die = GameObject::CreateTemplate("PlayerDie");
  // With playOnAwake off, a playing system proves that PlayPlayerDieEffect started it.
  die->AddComponent<ParticleSystem>()->main.playOnAwake = false;
  auto* effects = GameObject::Create("Managers")->AddComponent<EffectManager>();
  effects->playerDieEffect = die.get();
  PlayerData::GetInstance()->SetCurThemeColor(*Color::ParseHtml("#3366CC"));
  effects->PlayPlayerDieEffect({2, 0, 7});
  // The copy is found under the template's name. The template itself is not found this way: the
  // last check expects nothing while the template still exists.
  GameObject* made = GameObject::Find("PlayerDie");
  ASSERT_NE(made, nullptr);
  auto* ps = made->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->material()->GetColor("_Color"), *Color::ParseHtml("#3366CC"));
  EXPECT_EQ(made->transform().position(), Vector3(2, 0, 7));
  // 2.9 s and then 3.1 s bracket the three second lifetime. The object is looked up again each
  // time, as the earlier pointer dangles once it is destroyed.
  test::RunSeconds(2.9f);
  EXPECT_NE(GameObject::Find("PlayerDie"), nullptr);
  test::RunSeconds(0.2f);
  EXPECT_EQ(GameObject::Find("PlayerDie"), nullptr);
}

TEST_F(EffectsTest, PlayEffectPlaysTheChildrenWhenTheEffectHasNoParticlesOfItsOwn) {
  GameObject* burst = GameObject::Create("Burst");
  ParticleSystem* children[2];
  // The reference to the pointer lets the loop fill the array itself.
  for (auto*& ps : children) {
    ps = GameObject::Create("Part", &burst->transform())->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
  }
  auto* effects = GameObject::Create("Managers")->AddComponent<EffectManager>();
  Ref<GameObject> ref(burst);
  // The second argument is the lifetime in seconds: 1.05 s later the parent is gone, and the Ref
  // shows it.
  effects->PlayEffect(&burst->transform(), 1.0f);
  for (auto* ps : children) EXPECT_TRUE(ps->isPlaying());
  test::RunSeconds(1.05f);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, WithTheSoundSwitchOffNothingPlaysAndTurningItOnRestoresSounds) {
  GameObject* managers = GameObject::Create("Managers");
  auto* source = managers->AddComponent<AudioSource>();
  auto* audio = managers->AddComponent<AudioManager>();
  audio->audioSource = source;
  audio->PlayAudio("Win");
  ASSERT_EQ(AudioSystem::PlayedCount(), 1);
  // The call flips the switch and returns the new state, so false means sound is now off.
  EXPECT_FALSE(AudioManager::ChangeSonanceState());
  // The played count only grows when a sound really plays, so it must stay at 1 through these four
  // requests.
  for (const char* name : {"Win", "PlayerDie", "CoinCollect", "ButtonClicked"}) audio->PlayAudio(name);
  EXPECT_EQ(AudioSystem::PlayedCount(), 1);
  EXPECT_TRUE(AudioManager::ChangeSonanceState());
  audio->PlayAudio("CoinCollect");
  EXPECT_EQ(AudioSystem::PlayedCount(), 2);
}

TEST_F(EffectsTest, WithTheVibrationSwitchOffNeitherVibrationHappens) {
  DesktopVibrator& device = DesktopVibrator::Instance();
  VibrateManager::Vibrate50();
  EXPECT_EQ(device.LastMs(), 50);
  VibrateManager::Vibrate30();
  EXPECT_EQ(device.LastMs(), 30);
  EXPECT_EQ(device.CallCount(), 2);
  EXPECT_FALSE(VibrateManager::ChangeVibrateState());
  VibrateManager::Vibrate50();
  VibrateManager::Vibrate30();
  // Still 2: with the switch off, neither request reaches the device.
  EXPECT_EQ(device.CallCount(), 2);
  EXPECT_TRUE(VibrateManager::ChangeVibrateState());
  VibrateManager::Vibrate50();
  EXPECT_EQ(device.CallCount(), 3);
}

TEST_F(EffectsTest, TheVibratorIsReachedThroughTheAndroidServiceAndSilentWithoutOne) {
  DesktopVibrator& device = DesktopVibrator::Instance();
  EXPECT_TRUE(EasyVibro::HasVibrator());
  // Android patterns alternate waiting and vibrating times in milliseconds, starting with a wait:
  // here buzz 40 at once, pause 60, buzz 40. A repeat index of -1 plays it once.
  EasyVibro::Vibrate({0, 40, 60, 40}, -1);
  EXPECT_EQ(device.LastPattern(), (std::vector<int64_t>{0, 40, 60, 40}));
  EXPECT_EQ(device.LastRepeatIndex(), -1);
  EasyVibro::Cancel();
  EXPECT_EQ(device.CancelCount(), 1);
  device.SetHasVibrator(false);
  EXPECT_FALSE(EasyVibro::HasVibrator());
  // The explicit int64_t picks the single duration form; the next line tries the pattern form.
  EasyVibro::Vibrate(int64_t{30});
  EasyVibro::Vibrate({0, 10}, 0);
  EasyVibro::Cancel();
  // Both counts still hold the one call and one cancel from before the vibrator was removed, so
  // Cancel is skipped without one too.
  EXPECT_EQ(device.CallCount(), 1);
  EXPECT_EQ(device.CancelCount(), 1);
}

TEST_F(EffectsTest, TheChestStopsWobblingOpensItsLidAndRainsCoinsForItsPlayTime) {
  GameObject* chest = GameObject::Create("RewardBox");
  GameObject* lid = GameObject::Create("Lid", &chest->transform());
  GameObject* rainObject = GameObject::Create("MoneyRain", &chest->transform());
  auto* rain = rainObject->AddComponent<ParticleSystem>();
  rain->main.playOnAwake = false;
  // The rate is what the time limit acts on: it falls from 40 to 0 when playTime is over.
  rain->emission.rateOverTime = 40;
  auto* limit = rainObject->AddComponent<ParticleTimeLimit>();
  limit->playTime = 1.2f;
  auto* box = chest->AddComponent<RewardBox>();
  box->trans_Cover = &lid->transform();
  box->effectMoneyRain = rain;
  GameObject* managers = GameObject::Create("Managers");
  managers->AddComponent<AudioManager>()->audioSource = managers->AddComponent<AudioSource>();

  // The chest wobbles without being asked, through a repeating call named Shake that ShowEffect
  // must cancel.
  test::RunSeconds(0.5f);
  EXPECT_TRUE(box->IsInvoking("Shake"));
  EXPECT_NE(chest->transform().localRotation(), Math::Identity()) << "it wobbles";
  box->ShowEffect();
  EXPECT_FALSE(box->IsInvoking("Shake"));
  EXPECT_EQ(AudioSystem::PlayedNames().back(), "CoinCollect");
  EXPECT_TRUE(rain->isPlaying());
  test::RunSeconds(0.52f);
  // The expected angles go through a quaternion and back because -135 about x may be read back as
  // a different but equal set of angles; the lid's own angles take the same route.
  EXPECT_LT(glm::length(lid->transform().localEulerAngles() - Math::EulerAngles(Math::Euler(-135, 0, 0))), 0.1f);
  EXPECT_EQ(rain->emission.rateOverTime, 40);
  // 0.52 + 0.72 = 1.24 s since ShowEffect, just past the playTime of 1.2.
  test::RunSeconds(0.72f);
  EXPECT_EQ(rain->emission.rateOverTime, 0) << "the rain stops after its play time";
  // Long after the opening the lid must still be at the same angle, with no wobble or spring back.
  test::RunSeconds(2.0f);
  EXPECT_LT(glm::length(lid->transform().localEulerAngles() - Math::EulerAngles(Math::Euler(-135, 0, 0))), 0.1f);
}

TEST_F(EffectsTest, AScreenshotGoesBesideTheDataFolderNamedByTheLocalTimeInTicks) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("hl-screencut-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  DataFolder::Set(root / "data");
  // 1 January 2001, 00:00:00.5 local time.
  using namespace std::chrono;
  DeviceClock::SetOverride(LocalTime(local_days(year(2001) / 1 / 1).time_since_epoch() + milliseconds(500)));
  // Ticks are 100 ns steps since 1 January of year 1. That is 730485 days of 864000000000 ticks,
  // 631139040000000000, plus 5000000 for the half second.
  const std::filesystem::path file = ScreenCut::NextScreenshotPath();
  EXPECT_EQ(file, root / "ScreenShot" / "631139040005000000.png");
  // Asking for the path also creates the folder, which remove_all had cleared away.
  EXPECT_TRUE(std::filesystem::is_directory(root / "ScreenShot"));
  // The clock override and the data folder apply to the whole process, so both are put back for
  // later tests.
  DeviceClock::ClearOverride();
  DataFolder::Set({});
  std::filesystem::remove_all(root);
}

}  // namespace
