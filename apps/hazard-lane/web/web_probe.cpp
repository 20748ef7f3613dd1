// What the page (and the browser test) can ask the running game, as one JSON object: the game
// clock, the frame, the level's progress, the coins and the level. Read-only, like the bot's
// view of the game.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/clock.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/save_sync.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/player_data.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* hl_probe() {
  static std::string text;
  nlohmann::json j = {{"game_seconds", hl::Time::timeAsDouble()},
                      {"frame", hl::Time::frameCount()},
                      {"paused", hl::AppLifecycle::Paused()},
                      {"save_copies", hl::SaveSync::CopiesDone()}};
  // The profile is read from the save when first asked for: only once the save is open and
  // the game has run a frame, so a probe never reads it before the game would.
  if (hl::Time::frameCount() > 0 && hl::PreferenceStore::IsOpen()) {
    hl::PlayerData* p = hl::PlayerData::GetInstance();
    j["level_progress"] = p->LevelProgress();
    j["coins"] = p->Coin();
    j["level"] = p->CurLevel();
  }
  text = j.dump();
  return text.c_str();
}
