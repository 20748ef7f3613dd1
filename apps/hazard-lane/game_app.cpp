#include "apps/hazard-lane/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "apps/hazard-lane/replay.h"
#include "apps/hazard-lane/session.h"
#include "engine/base/clock.h"
#include "engine/app/main_loop.h"
#include "engine/base/report.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/process_memory.h"
#include "engine/store/preference_store.h"
#include "game/core/run/game_manager.h"
#include "game/scenes/game_scene_setup.h"
#include "game/screens/run/next_level_panel.h"

namespace hl {
namespace fs = std::filesystem;

namespace {
// Seconds to the millisecond: more digits only say how the float rounded.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// One run's state. In the browser it outlives RunGame: the page's animation frames call the
// frames after RunGame has returned (see RunMainLoop).
struct Run {
  explicit Run(Options o) : session(std::move(o)) {}
  Session session;
  long frameCap = -1;
  int startFinished = 0, startPaid = 0, status = 0;
  // Peak resident memory after the first levels and at the end: a long run whose peak keeps
  // growing after them is leaking. (The live heap is flat from the first levels on, but the
  // allocator's heap keeps spreading over the first few dozen before it settles, hence a later
  // mark beside level 10.)
  static constexpr int kMarks[] = {10, 100};
  long peakAt[std::size(kMarks)] = {-1, -1};
  std::chrono::steady_clock::time_point lastReturn = std::chrono::steady_clock::now();
};
}  // namespace

int DumpPrefs(const Options& options) {
  // Looking at the save changes nothing: no folder made, no file created or moved aside.
  const fs::path folder = options.dataDir.empty() ? DataFolder::Default() : fs::absolute(options.dataDir);
  const fs::path save = folder / "save.db";
  std::error_code ec;
  nlohmann::json all = nlohmann::json::object();
  if (!fs::exists(save, ec)) {
    std::printf("%s\n", all.dump().c_str());
    return 0;
  }
  if (!PreferenceStore::Open(save, PreferenceStore::kDefaultSync, PrefsAccess::ReadOnly)) return 1;
  for (const auto& e : PreferenceStore::All()) {
    if (e.isInt)
      all[e.key] = e.intValue;
    else
      all[e.key] = e.stringValue;
  }
  // Stored strings may hold any bytes; replace what is not UTF-8 rather than fail.
  std::printf("%s\n", all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  PreferenceStore::Close();
  return 0;
}

int RunGame(Options options, const char* argv0) {
  KeepLargeBlocksApart();
  std::optional<ReplayReader> replay;
  if (!options.replay.empty()) {
    std::string error;
    replay = ReplayReader::Load(options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "hazard-lane: --replay %s\n", error.c_str());
      return 2;
    }
    // The recording says how the run was played and when it stopped.
    options.headless = true;
    if (options.levels < 0) options.levels = replay->header().levels;
  }
  if (!options.dataDir.empty() && !replay) {
    // A folder the player named must be usable; only a save already in it may be read as it stands.
    DataFolder::Set(options.dataDir);
    std::string why;
    std::error_code ec;
    if (!DataFolder::MakeUsable(why) && !fs::exists(DataFolder::Get() / "save.db", ec)) {
      std::fprintf(stderr, "hazard-lane: --data-dir %s: %s\n", options.dataDir.c_str(), why.c_str());
      return 2;
    }
  }
  if (!options.screenshots.empty() && !HasDisplay()) {
    std::fprintf(stderr, "hazard-lane: --screenshot needs a display to render on (DISPLAY or WAYLAND_DISPLAY); none is set\n");
    return 2;
  }
  if (options.headless && options.frames < 0 && options.levels < 0 && !replay)
    std::fprintf(stderr, "hazard-lane: --headless without --frames or --levels runs until it is stopped (Ctrl+C)\n");
  auto run = std::make_shared<Run>(std::move(options));
  Session& session = run->session;
  if (replay) session.UseReplay(std::move(*replay));
  if (!session.Start(argv0)) return 1;
  const Options& o = session.options();
  // A bot run that never finishes its levels must still end: ten minutes of game time a level.
  run->frameCap = o.frames;
  if (run->frameCap < 0 && o.headless && o.levels > 0)
    run->frameCap = static_cast<long>(o.levels) * 600L * static_cast<long>(o.fps);
  run->startFinished = GameManager::finishedLevels;
  run->startPaid = NextLevelPanel::paidClaims;
  // A finished level counts once its reward is paid, so the save holds it.
  auto levelsDone = [run] {
    const Options& o = run->session.options();
    return o.levels > 0 && NextLevelPanel::paidClaims - run->startPaid >= o.levels;
  };

  MainLoop loop;
  loop.asFastAsItRuns = o.headless;
  loop.frame = [run, levelsDone] {
    Session& session = run->session;
    const Options& o = session.options();
    if (!session.Frame(levelsDone)) return false;
    // Often enough that what a closed screen or a finished level let go is given back before
    // the next one is built, seldom enough to cost nothing a frame: each wall-clock second in a
    // window, each 300 frames when headless frames fly by.
    constexpr int kFramesBetweenReturns = 300;
    constexpr auto kWallBetweenReturns = std::chrono::seconds(1);
    if (const auto now = std::chrono::steady_clock::now();
        session.frame() % kFramesBetweenReturns == 0 || now - run->lastReturn >= kWallBetweenReturns) {
      ReturnFreedMemory();
      run->lastReturn = now;
    }
    // A game scene that names what does not exist is not played (the loader said why).
    if (GameSceneRefused()) {
      run->status = 1;
      return false;
    }
    for (size_t m = 0; m < std::size(Run::kMarks); ++m)
      if (run->peakAt[m] < 0 && GameManager::finishedLevels - run->startFinished >= Run::kMarks[m])
        run->peakAt[m] = PeakResidentKib();
    if (levelsDone()) return false;
    if (run->frameCap >= 0 && session.frame() >= run->frameCap) {
      if (o.frames < 0) {
        std::fprintf(stderr, "hazard-lane: stopped after %ld frames before finishing %d levels\n", run->frameCap,
                     o.levels);
        run->status = 1;
      }
      return false;
    }
    return true;
  };
  loop.finish = [run] {
    Session& session = run->session;
    const Options& o = session.options();
    int status = run->status;
    const double gameSeconds = Time::timeAsDouble();
    const double wall = session.wallSeconds();
    nlohmann::json summary = {{"levels", GameManager::finishedLevels - run->startFinished},
                              {"frames", session.frame()},
                              {"game_seconds", Millis(gameSeconds)},
                              {"wall_seconds", Millis(wall)},
                              {"speed", wall > 0 ? gameSeconds / wall : 0.0},
                              {"peak_rss_kib", PeakResidentKib()}};
    for (size_t m = 0; m < std::size(Run::kMarks); ++m)
      summary["peak_rss_kib_level_" + std::to_string(Run::kMarks[m])] =
          run->peakAt[m] >= 0 ? nlohmann::json(run->peakAt[m]) : nlohmann::json(nullptr);
    session.frameStats().AddTo(summary);
    if (AppLifecycle::QuitRequested()) summary["quit"] = AppLifecycle::QuitReason();
    Report::Emit("summary", summary);
    // stdout may be the report, one JSON object a line: words for people go to stderr.
    if (session.demo())
      std::fprintf(stderr, "demo: %d levels finished in %.1f s of game time (%.1f s wall)\n",
                   GameManager::finishedLevels - run->startFinished, gameSeconds, wall);
    for (const ScreenshotRequest& shot : o.screenshots)
      if (shot.frame >= session.frame()) {
        std::fprintf(stderr, "hazard-lane: --screenshot %ld:%s: the run ended at frame %ld, before that frame\n",
                     shot.frame, shot.path.c_str(), session.frame());
        status = 1;
      }
    if (session.screenshotFailed()) status = 1;
    session.Stop();
    return status;
  };
  return RunMainLoop(std::move(loop));
}

}  // namespace hl
