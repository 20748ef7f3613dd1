// The output: silent voices and their overlap, what the system remembers, the AudioSource
// component, and the SDL mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

namespace hl {
namespace {

// A mono clip of constant level, sized by its length: 0.5 s at 8000 Hz is 4000 samples. The tests
// look at timing and bookkeeping, so the sound itself does not matter.
AudioClipPtr Tone(const std::string& name, float seconds, int rate = 8000) {
  return AudioClip::FromSamples(name, rate, 1, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
}

// The audio system, clock and scene are static and outlive a test, so they are reset on the way in
// and cleaned up on the way out. Init(true) picks the silent output; tests of the real device call
// Init(false) themselves.
class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Reset();
    Time::Reset();
    AudioSystem::Init(true);
    AudioSystem::ClearHistory();
    Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // Taken out first, so that nothing logged during the shutdown below reaches lines_.
    Log::SetSink(nullptr);
    AudioSystem::Shutdown();
    AudioSystem::ClearHistory();
    SceneManager::Reset();
  }
  // Silent voices end by game time, not by real time, so a test decides with dt exactly when a
  // clip is due to end.
  void Frame(float dt) {
    frames_.dt = dt;
    frames_.Frame();
  }
  test::FrameDriver frames_;
  std::vector<std::string> lines_;
};

TEST_F(AudioSystemTest, HeadlessIsSilentAndSaysNothing) {
  EXPECT_TRUE(AudioSystem::IsSilent());
  EXPECT_EQ(AudioSystem::BackendName(), "silent");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(AudioSystemTest, OneShotsOverlapForTheirLengthThenEnd) {
  auto* car = GameObject::Create("Car");
  auto* source = car->AddComponent<AudioSource>();
  auto win = Tone("Win", 1.0f);
  auto coin = Tone("CoinCollect", 0.5f);

  source->PlayOneShot(win);
  Frame(0.25f);
  source->PlayOneShot(win);  // the same clip again does not cut the first
  source->PlayOneShot(coin);
  EXPECT_EQ(AudioSystem::PlayingCount(), 3);
  EXPECT_EQ(AudioSystem::PlayedCount(), 3);
  EXPECT_EQ(AudioSystem::PlayedNames(), (std::vector<std::string>{"Win", "Win", "CoinCollect"}));

  Frame(0.5f);  // t = 0.75: the coin (0.25 .. 0.75) has ended
  // The frame lands right on the coin's end, so a voice counts as over once its time reaches its
  // length, not one frame later.
  EXPECT_EQ(AudioSystem::PlayingCount(), 2);
  Frame(0.3f);  // t = 1.05: the first win (0 .. 1) has ended
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
  // t = 1.35: the second win, started at 0.25, ended at 1.25.
  Frame(0.3f);
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
  // Ending a voice lowers the playing count only; the played count is a running total.
  EXPECT_EQ(AudioSystem::PlayedCount(), 3);
}

// A sound playing when the app is paused (minimised, covered by an ad) holds where it is and
// plays out its rest after the pause.
TEST_F(AudioSystemTest, VoicesHoldWhileTheAppIsPaused) {
  AudioSystem::Play(Tone("Win", 0.5f));
  Frame(0.25f);
  AppLifecycle::PushCover();
  Frame(2.0f);  // two seconds of wall time pass while paused
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
  AppLifecycle::PopCover();
  // 0.25 s were heard before the pause, so this makes 0.45 of 0.5 and the voice still sounds; the
  // next 0.1 takes it to 0.55 and ends it. Had the two paused seconds counted, it would be gone
  // already.
  Frame(0.2f);
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
  Frame(0.1f);
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
}

TEST_F(AudioSystemTest, BeyondTheVoiceLimitTheOldestIsCutButEveryPlayCounts) {
  auto clip = Tone("ButtonClicked", 2.0f);
  // No frame runs between the plays, so no clip can end by itself; the playing count stays at
  // kVoices only because voices are cut.
  for (int i = 0; i < AudioSystem::kVoices + 4; ++i) AudioSystem::Play(clip);
  EXPECT_EQ(AudioSystem::PlayingCount(), AudioSystem::kVoices);
  EXPECT_EQ(AudioSystem::PlayedCount(), AudioSystem::kVoices + 4);
}

TEST_F(AudioSystemTest, HistoryKeepsTheRecentPlaysInOrder) {
  auto a = Tone("A", 0.1f), b = Tone("B", 0.1f);
  // Ten more than the history holds, so plays 0 to 9 drop out and play 10 becomes the oldest one
  // kept. Even plays are A and odd ones B, which is what the two parity checks below work out.
  const int total = static_cast<int>(AudioSystem::kHistory) + 10;
  for (int i = 0; i < total; ++i) AudioSystem::Play(i % 2 ? b : a, 0.5f);
  EXPECT_EQ(AudioSystem::PlayedCount(), total);
  const auto& history = AudioSystem::History();
  ASSERT_EQ(history.size(), AudioSystem::kHistory);
  EXPECT_EQ(history.back().name, (total - 1) % 2 ? "B" : "A");
  EXPECT_EQ(history.front().name, 10 % 2 ? "B" : "A");
  EXPECT_FLOAT_EQ(history.back().volume, 0.5f);
}

TEST_F(AudioSystemTest, SourceVolumeScalesAndClamps) {
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  auto clip = Tone("Win", 0.1f);
  struct Case {
    float volume, scale, heard;
  };
  // The clamp to 0..1 is on the product, not on the scale: 0.8 x 2 = 1.6 is heard as 1, whereas a
  // scale first cut to 1 would give 0.8. A negative product is heard as 0.
  for (Case c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 0.25f}, Case{0.8f, 2.0f, 1.0f}, Case{1.0f, -1.0f, 0.0f}}) {
    source->volume = c.volume;
    source->PlayOneShot(clip, c.scale);
    EXPECT_FLOAT_EQ(AudioSystem::History().back().volume, c.heard) << c.volume << " x " << c.scale;
  }
}

TEST_F(AudioSystemTest, MutedDisabledOrMissingPlaysNothing) {
  auto* object = GameObject::Create("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  auto clip = Tone("PlayerDie", 0.1f);
  int raised = 0;
  // The handler refers to the local raised, so it has to be removed before the test returns;
  // played is static and would go on calling it.
  auto token = AudioSystem::played.Add([&](const std::string&) { ++raised; });

  source->mute = true;
  source->PlayOneShot(clip);
  EXPECT_TRUE(lines_.empty()) << "mute is a setting, not a fault";

  source->mute = false;
  source->SetEnabled(false);
  source->PlayOneShot(clip);
  source->SetEnabled(true);
  object->SetActive(false);
  source->PlayOneShot(clip);
  object->SetActive(true);
  source->PlayOneShot(nullptr);
  // One line each for the disabled source, the inactive object and the null clip. The muted play
  // added none.
  EXPECT_EQ(lines_.size(), 3u);
  EXPECT_EQ(AudioSystem::PlayedCount(), 0);
  EXPECT_EQ(raised, 0);

  // The same source plays once everything is switched back, so the refusals above came from those
  // settings and left nothing behind.
  source->PlayOneShot(clip);
  EXPECT_EQ(AudioSystem::PlayedCount(), 1);
  EXPECT_EQ(raised, 1);
  AudioSystem::played.Remove(token);
}

// SDL's choice of driver comes from the environment when the audio subsystem starts.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    // An empty old_ stands for a variable that was not set, so it is removed again instead of
    // being left behind with an empty value.
    if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST_F(AudioSystemTest, NoDeviceFallsBackToSilentWithOneLine) {
  ScopedAudioDriver driver("no-such-driver");
  // Starts over on top of the fixture's silent output. The driver name has to be in the
  // environment by now, as this is where SDL reads it.
  AudioSystem::Init(false);
  EXPECT_TRUE(AudioSystem::IsSilent());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("silent"), std::string::npos) << lines_[0];

  // The fallback is a full silent output: plays are still counted and still take up voices.
  AudioSystem::Play(Tone("Win", 0.5f));
  EXPECT_EQ(AudioSystem::PlayedCount(), 1);
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
}

TEST_F(AudioSystemTest, TheDeviceOnTheDummyDriverOverlapsAndKeepsClipsAliveWhileTheySound) {
  ScopedAudioDriver driver("dummy");
  AudioSystem::Init(false);
  ASSERT_FALSE(AudioSystem::IsSilent()) << (lines_.empty() ? "" : lines_[0]);
  EXPECT_EQ(AudioSystem::BackendName(), "sdl-audio");
  EXPECT_TRUE(lines_.empty());

  // Long clips at a rate and layout the device does not use, so each is converted.
  std::weak_ptr<const AudioClip> watch;
  {
    // The inner scope drops the test's own reference at its end, so from there on only the voices
    // can keep the clip alive. Five seconds is far longer than the test needs, so no voice runs
    // out on its own.
    auto clip = Tone("Win", 5.0f, 22050);
    watch = clip;
    AudioSystem::Play(clip);
    AudioSystem::Play(clip);
    AudioSystem::Play(Tone("CoinCollect", 5.0f));
  }
  EXPECT_EQ(AudioSystem::PlayingCount(), 3);
  EXPECT_FALSE(watch.expired()) << "a sounding clip must outlive its last outside owner";

  // kVoices new plays push out all three earlier voices, including both that held the watched
  // clip, and so its last owners go.
  auto other = Tone("ButtonClicked", 5.0f);
  for (int i = 0; i < AudioSystem::kVoices; ++i) AudioSystem::Play(other);
  EXPECT_EQ(AudioSystem::PlayingCount(), AudioSystem::kVoices);
  EXPECT_TRUE(watch.expired()) << "the cut voices let go of their clip";
  EXPECT_EQ(AudioSystem::PlayedCount(), 3 + AudioSystem::kVoices);

  AudioSystem::StopAll();
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
  AudioSystem::Play(other);
  AudioSystem::Shutdown();
  EXPECT_TRUE(AudioSystem::IsSilent());
  other.reset();  // its device copy is freed after the device closed
  // Playing after Shutdown is allowed and goes to the silent output, where it takes a voice as
  // usual.
  AudioSystem::Play(Tone("Win", 0.1f));
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
}

// The device's thread plays voices through: a short clip ends on its own, a paused one holds.
TEST_F(AudioSystemTest, TheDeviceEndsAShortClipOnItsOwnButNotWhilePaused) {
  ScopedAudioDriver driver("dummy");
  AudioSystem::Init(false);
  ASSERT_FALSE(AudioSystem::IsSilent());
  // The device plays on its own thread in real time, so this sleeps instead of running frames. It
  // polls every 10 ms and returns early once nothing plays; the time is summed from the sleeps, so
  // the true wait can be somewhat longer.
  auto waitForSilence = [](double seconds) {
    for (double waited = 0; waited < seconds && AudioSystem::PlayingCount() > 0; waited += 0.01) SDL_Delay(10);
    return AudioSystem::PlayingCount() == 0;
  };
  AudioSystem::SetPaused(true);
  // 0.05 s of sound against a wait of 0.3 s: without the pause the clip would be long over. The 3
  // s further down are only an upper limit.
  AudioSystem::Play(Tone("CoinCollect", 0.05f));
  EXPECT_FALSE(waitForSilence(0.3)) << "a paused device moved on";
  AudioSystem::SetPaused(false);
  EXPECT_TRUE(waitForSilence(3.0)) << "the clip never ended";
  AudioSystem::Shutdown();
}

TEST_F(AudioSystemTest, EmptyClipCountsButTakesNoVoice) {
  // No samples at a valid rate and channel count still make a clip. Playing it counts as a play,
  // but there is nothing to sound, so no voice is taken.
  auto empty = AudioClip::FromSamples("Nothing", 8000, 1, {});
  AudioSystem::Play(empty);
  EXPECT_EQ(AudioSystem::PlayedCount(), 1);
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
}

}  // namespace
}  // namespace hl
