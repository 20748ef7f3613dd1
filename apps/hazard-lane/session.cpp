#include "apps/hazard-lane/session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "apps/hazard-lane/presentation.h"
#include "engine/app/engine_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/report.h"
#include "engine/input/input.h"
#include "engine/platform/android_stand_ins.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/render/system/render_system.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_vibrator.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/save_sync.h"
#include "engine/render/gl/window.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/game_scene_setup.h"
#include "game/screens/daily_rewards/daily_rewards.h"
#include "game/screens/run/back_key.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "sdk/admob/test_network.h"
#include "sdk/runtime/sdk_runtime.h"

namespace hl {
namespace fs = std::filesystem;

bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
  return true;  // the page's canvas
#endif
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() { Stop(); }

double Session::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

bool Session::Start(const char* argv0) {
  started_ = lastFrame_ = nextFrame_ = std::chrono::steady_clock::now();
  AppLifecycle::Reset();
  AppLifecycle::CatchTerminationSignals();  // from here on a SIGTERM is a clean quit
  if (options_.reportJsonl) Report::SetOutput(stdout);
  Report::SetDrawnFrame(0);  // start-up's lines come before the first frame is drawn

  if (replay_) {
    const ReplayHeader& h = replay_->header();
    options_.headless = true;
    options_.autoplay = h.autoplay;
    options_.botErrors = static_cast<float>(h.botErrors);
    options_.fps = static_cast<float>(h.fps);
    options_.ads = h.ads;
    options_.debugCalendar = h.debugCalendar;
    options_.splash = h.splash;
    options_.scene = h.scene;
    options_.safeTop = h.safeArea[0], options_.safeBottom = h.safeArea[1];
    options_.safeLeft = h.safeArea[2], options_.safeRight = h.safeArea[3];
    seed_ = h.seed;
    adsSeed_ = h.adsSeed;
    botSeed_ = h.botSeed;
    if (h.width != 540 || h.height != 1124)
      Log::Warning("the replay was recorded in a " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                   " window; it plays on 540x1124, where taps on screen widgets may land elsewhere");
    // The device clock runs on from where the recording's stood.
    DeviceClock::SetOffset(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::nanoseconds((h.deviceTicks - DeviceClock::LocalTicks()) * 100)));
  } else {
    DeviceClock::SetOffset(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<3600>>(options_.clockOffsetHours)));
    seed_ = options_.seedGiven ? options_.seed
                               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    adsSeed_ = options_.seedGiven ? options_.seed : 0;
    botSeed_ = options_.seedGiven ? options_.seed : 0;
  }
  Random::InitState(seed_);
  // A notch or rounded corners, as a phone's window reports them.
  SafeArea::SetDeviceInsets({options_.safeTop, options_.safeBottom, options_.safeLeft, options_.safeRight});
  Resources::UseDefaultRoots(argv0, options_.assets);
  InstallResourceLoaders();
  RegisterAndroidStandIns();
  sdk::RegisterPlugins();

  // A second copy on the same save is refused before it opens anything to look at.
  if (!replay_ && !FolderFree()) return false;
  // A window unless asked not to; without a display, the headless demo.
  if (!options_.headless) {
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    std::string error;
    // Without either display variable there is nothing to open; asking SDL anyway only makes the
    // display libraries print their own complaints.
    if (HasDisplay())
      window_ = Window::Create(wo, &error);
    else
      error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (!window_) {
      std::fprintf(stderr, "hazard-lane: %s; running the headless autoplay demo instead\n", error.c_str());
      options_.headless = true;
      options_.autoplay = true;
      demo_ = true;
      // The demo plays a few levels and ends, unless told how long to run.
      if (options_.levels < 0 && options_.frames < 0) options_.levels = 3;
    }
  }
  if (!OpenSave()) return false;
  if (options_.headless && !options_.screenshots.empty() && HasDisplay()) {
    // Screenshots need pixels: render into a hidden window when a display exists.
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.hidden = true;
    window_ = Window::Create(wo, nullptr);
  }
  AudioSystem::Init(options_.headless);
  // A player at the desk feels the vibrations through a game pad, if one is plugged in.
  if (window_ && !window_->hidden()) DesktopVibrator::Instance().EnableControllers();
  Presentation::Init(window_.get());

  std::string adsError;
  auto network = sdk::admob::ParseTestNetworkSettings(options_.ads, adsError);  // checked at parse time
  if (network) {
    network->seed = adsSeed_;
    network->autoCloseFullScreen = replay_ ? replay_->header().autoCloseAds : options_.headless;
    sdk::admob::SetTestNetworkSettings(*network);
  }
  sdk::SetDataFolder(saveWritable_ ? DataFolder::Get() : fs::path());

  GameModule::Retention::DailyRewardsInterface::forceDebug = options_.debugCalendar;
  GameModule::Retention::DailyRewards::developmentLog = options_.debugCalendar;

  if (!options_.record.empty() && !StartRecording()) return false;

  RegisterGameScenes();
  if (!StartApp({options_.splash, options_.scene == "ad-test"})) return false;
  if (options_.autoplay) bot_ = std::make_unique<AutoplayBot>(options_.botErrors, botSeed_);
  WireLoop();
  return true;
}

bool Session::FolderFree() {
  const fs::path folder = options_.dataDir.empty() ? DataFolder::Default() : fs::absolute(options_.dataDir);
  std::unique_ptr<FolderLock> probe;  // let go at once: OpenSave takes the lock it plays under
  if (FolderLock::Acquire(folder, probe) != FolderLock::Result::HeldByAnother) return true;
  AnotherCopyPlays(folder);
  return false;
}

void Session::AnotherCopyPlays(const fs::path& folder) {
  std::fprintf(stderr, "hazard-lane: another copy of the game is playing on the data folder %s; close it first\n",
               folder.c_str());
}

bool Session::OpenSave() {
  // The demo is something to watch, not the player's game, and a replay brings its own save:
  // both play on a scratch folder.
  if ((demo_ && options_.dataDir.empty()) || replay_) {
    scratch_ = fs::temp_directory_path() / ((replay_ ? "hazard-lane-replay-" : "hazard-lane-demo-") + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(scratch_, ec);  // a folder left by an earlier process of the same id
    options_.dataDir = scratch_.string();
  }
  if (!options_.dataDir.empty()) DataFolder::Set(options_.dataDir);
  std::string why;
  saveWritable_ = DataFolder::MakeUsable(why);
  const fs::path folder = DataFolder::Get();
  const fs::path save = folder / "save.db";
  if (saveWritable_) {
    // Two copies on one save would each overwrite the other's progress.
    if (FolderLock::Acquire(folder, lock_) == FolderLock::Result::HeldByAnother) {
      AnotherCopyPlays(folder);
      return false;
    }
    // Each commit is made to last where the platform needs it (the browser's IndexedDB).
    PreferenceStore::OnFileWritten([] { SaveSync::FileWritten(PreferenceStore::File()); });
    PreferenceStore::Open(save);  // a failure is reported by the store; play goes on in memory
    if (replay_) {
      for (const auto& [key, value] : replay_->header().prefs.items()) {
        if (value.is_string())
          PreferenceStore::SetString(key, value.get<std::string>());
        else
          PreferenceStore::SetInt(key, value.get<int>());
      }
    }
  } else if (std::error_code ec; fs::exists(save, ec)) {
    PreferenceStore::Open(save);  // read-only, with the store's own warning
  } else {
    Log::Warning(folder.string() + ": " + why + "; playing without a save, progress of this run will not be kept");
  }
  return true;
}

void Session::WireLoop() {
  AddGamePhases(loop_);
  loop_.Add(FramePhase::Input, [this] {
    if (replay_)
      ReplayInput();
    else
      PumpInput();
    // Esc on the desk is the phone's Back key: the game scene answers it (closes the panel on
    // top, or asks before quitting); elsewhere it leaves at once.
    if (Input::GetKeyDown(KeyCode::Escape) && !BackKey::Instance) AppLifecycle::RequestQuit("Back key");
    if (recorder_ && AppLifecycle::QuitRequested() && !quitRecorded_) {
      thisFrame_.quit = AppLifecycle::QuitReason();
      quitRecorded_ = true;
    }
  });
  // The bot reads the game each logic step and plays through the same pointer a finger uses;
  // taps on an ad's close button go to the ad, also while the ad covers a paused game.
  loop_.Add(FramePhase::StepInput, [this] {
    if (bot_) bot_->Drive();
    // A full-screen ad has the first claim on a touch, then the UI's widgets, then the game.
    bool adHasTouch = Presentation::RouteTap();
    UiSystem::ProcessPointer(adHasTouch);
  });
  loop_.Add(FramePhase::Paused, [this] {
    if (bot_) bot_->CloseCoveringAd(Presentation::ScreenWidth(), Presentation::ScreenHeight());
    Presentation::RouteTap();
  });
  loop_.Add(FramePhase::Render, [this] {
    if (frame_ == options_.loseContextFrame) LoseAndRestoreGraphics();
    Presentation::RenderFrame();
    TakeScreenshots();
    Presentation::Present();
  });
  const bool onScreen = window_ && !window_->hidden();
  loop_.SetInterpolation(onScreen);
  // Headless frames cover a fixed game time, all of which is played; a window follows the wall
  // clock and drops what a long stall would take to catch up on (a tenth of a second).
  maxSteps_ = onScreen ? 6 : static_cast<int>(std::ceil(60.0 / options_.fps)) + 1;
  if (replay_) maxSteps_ = replay_->header().maxSteps;
  loop_.SetMaxStepsPerFrame(maxSteps_);
}

void Session::PumpInput() {
  PumpResult pumped = Input::PumpEvents([](const SDL_Event& e) { AppLifecycle::HandleSdlEvent(e); });
  if (window_ && window_->lost())
    AppLifecycle::RequestQuit(window_->connectionLost() ? "the display connection was lost" : "the window was destroyed");
  if (!recorder_) return;
  thisFrame_.input = std::move(pumped.changes);
  if (AppLifecycle::Minimised() != minimisedSeen_) thisFrame_.minimised = minimisedSeen_ = AppLifecycle::Minimised();
  if (AppLifecycle::InBackground() != backgroundSeen_)
    thisFrame_.background = backgroundSeen_ = AppLifecycle::InBackground();
}

void Session::ReplayInput() {
  // What the frame holds is also what a recording of this replay keeps of it.
  for (const InputChange& change : thisFrame_.input) Input::Apply(change);
  if (thisFrame_.minimised) AppLifecycle::SetMinimised(*thisFrame_.minimised);
  if (thisFrame_.background) AppLifecycle::SetInBackground(*thisFrame_.background);
  if (!thisFrame_.quit.empty()) {
    AppLifecycle::RequestQuit(thisFrame_.quit);
    quitRecorded_ = true;
  }
}

bool Session::StartRecording() {
  // Recording a replay keeps what the replay brought.
  ReplayHeader h = replay_ ? replay_->header() : ReplayHeader{};
  h.seed = seed_;
  h.adsSeed = adsSeed_;
  h.ads = options_.ads;
  h.autoplay = options_.autoplay;
  h.botErrors = options_.botErrors;
  h.botSeed = botSeed_;
  h.fps = options_.fps;
  h.debugCalendar = options_.debugCalendar;
  h.splash = options_.splash;
  h.scene = options_.scene;
  h.levels = options_.levels;
  h.safeArea = {options_.safeTop, options_.safeBottom, options_.safeLeft, options_.safeRight};
  if (!replay_) {
    const bool onScreen = window_ && !window_->hidden();
    h.autoCloseAds = options_.headless;
    h.maxSteps = onScreen ? 6 : static_cast<int>(std::ceil(60.0 / options_.fps)) + 1;
    h.width = onScreen ? window_->drawableWidth() : 540;
    h.height = onScreen ? window_->drawableHeight() : 1124;
  }
  h.deviceTicks = DeviceClock::LocalTicks();
  h.prefs = nlohmann::json::object();
  for (const auto& e : PreferenceStore::All()) {
    if (e.isInt)
      h.prefs[e.key] = e.intValue;
    else
      h.prefs[e.key] = e.stringValue;
  }
  std::string error;
  recorder_ = std::make_unique<ReplayWriter>();
  if (!recorder_->Open(options_.record, h, error)) {
    std::fprintf(stderr, "hazard-lane: --record %s\n", error.c_str());
    return false;
  }
  return true;
}

void Session::LoseAndRestoreGraphics() {
  if (!window_) return;
  // What a phone does to a game sent to the background and brought back: the context goes with
  // everything in it, then a new one comes and the game rebuilds what it draws.
  window_->DropContext();
  AppLifecycle::LoseGraphics();
  Report::Emit("graphics", {{"state", "lost"}});
  AppLifecycle::RestoreGraphics();
  Report::Emit("graphics", {{"state", RenderSystem::hasGpu() ? "restored" : "unusable"}});
}

void Session::TakeScreenshots() {
  for (const ScreenshotRequest& shot : options_.screenshots)
    if (shot.frame == frame_ && !Presentation::Capture(shot.path)) screenshotFailed_ = true;
}

bool Session::Frame(const std::function<bool()>& stopAfterStep) {
  auto now = std::chrono::steady_clock::now();
  double real = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  const bool onScreen = window_ && !window_->hidden();
  // Headless runs (and hidden-window screenshots) give each frame a fixed game time, so the same
  // seed and input play the same run; a window follows the clock. Either way the game's rules
  // run on the loop's fixed step.
  double frameSeconds = 1.0 / options_.fps;
  if (onScreen) frameSeconds = FrameLoop::SnapToStep(std::max(real, 0.0));
  if (!options_.headless) real = std::min(real, 3600.0);
  else real = frameSeconds;
  if (replay_) {
    if (!replay_->Next(thisFrame_)) return false;  // the recording is over
    frameSeconds = thisFrame_.seconds;
    real = thisFrame_.realSeconds;
  }
  const double cpuBefore = onScreen ? FrameStats::ThreadCpuSeconds() : 0;
  Report::SetDrawnFrame(frame_);  // what --screenshot calls this frame
  loop_.RunFrame(frameSeconds, real, stopAfterStep);
  if (onScreen && AppLifecycle::Visible())
    frameStats_.AddDrawn(FrameStats::ThreadCpuSeconds() - cpuBefore, RenderSystem::lastFrameDrawCalls());
  if (recorder_) {
    thisFrame_.seconds = frameSeconds;
    thisFrame_.realSeconds = real;
    recorder_->Frame(thisFrame_);
    thisFrame_ = {};
  }
  ++frame_;
  if (onScreen) Pace();
  return !AppLifecycle::QuitRequested();
}

void Session::Pace() {
  // Without a vertical-blank wait the swap returns at once: wait out the display's refresh
  // interval (or the --fps asked for) instead of drawing frames nobody sees. While minimised
  // nothing is drawn, and the loop only keeps up with the events.
  double interval = options_.fpsGiven ? 1.0 / options_.fps : window_->refreshInterval();
  if (window_->vsync() && !options_.fpsGiven && AppLifecycle::Visible()) return;
  auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(interval));
  auto now = std::chrono::steady_clock::now();
  nextFrame_ += step;
  if (nextFrame_ < now - step) nextFrame_ = now;  // fell behind: start over from now
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

void Session::Stop() {
  if (stopped_) return;
  stopped_ = true;
  SceneManager::BroadcastApplicationQuit();
  SceneManager::Reset();
  Presentation::Shutdown();
  window_.reset();
  AudioSystem::Shutdown();
  PreferenceStore::Close();
  if (recorder_) recorder_->Close();
  lock_.reset();
  if (!scratch_.empty()) {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
}

}  // namespace hl
