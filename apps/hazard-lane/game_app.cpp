#include "apps/hazard-lane/game_app.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "apps/hazard-lane/session.h"
#include "engine/base/clock.h"
#include "engine/base/report.h"
#include "engine/platform/data_folder.h"
#include "engine/store/preference_store.h"
#include "game/core/game_manager.h"

namespace hl {

int DumpPrefs(const Options& options) {
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
  if (!PreferenceStore::Open(DataFolder::Get() / "save.db")) return 1;
  nlohmann::json all = nlohmann::json::object();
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
  Session session(std::move(options));
  if (!session.Start(argv0)) return 1;
  const Options& o = session.options();
  // A bot run that never finishes its levels must still end: ten minutes of game time a level.
  long frameCap = o.frames;
  if (frameCap < 0 && o.headless && o.levels > 0) frameCap = static_cast<long>(o.levels) * 600L * static_cast<long>(o.fps);
  const int startFinished = GameManager::finishedLevels;
  int status = 0;
  while (true) {
    if (!session.Frame()) break;
    if (o.levels > 0 && GameManager::finishedLevels - startFinished >= o.levels) break;
    if (frameCap >= 0 && session.frame() >= frameCap) {
      if (o.frames < 0) {
        std::fprintf(stderr, "hazard-lane: stopped after %ld frames before finishing %d levels\n", frameCap, o.levels);
        status = 1;
      }
      break;
    }
  }
  const double gameSeconds = Time::timeAsDouble();
  const double wall = session.wallSeconds();
  Report::Emit("summary", {{"levels", GameManager::finishedLevels - startFinished},
                           {"frames", session.frame()},
                           {"game_seconds", gameSeconds},
                           {"wall_seconds", wall},
                           {"speed", wall > 0 ? gameSeconds / wall : 0.0}});
  if (session.demo())
    std::printf("demo: %d levels finished in %.1f s of game time (%.1f s wall)\n",
                GameManager::finishedLevels - startFinished, gameSeconds, wall);
  session.Stop();
  return status;
}

}  // namespace hl
