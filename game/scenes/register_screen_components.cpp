// Scene-file names and fields of the screens around a run.
#include "engine/resources/component_registry.h"
#include "game/core/sound/button_sound.h"
#include "game/screens/run/back_key.h"
#include "game/screens/run/global_panel.h"
#include "game/screens/run/main_panel.h"
#include "game/screens/run/next_level_panel.h"
#include "game/screens/run/quit_panel.h"
#include "game/screens/run/restart_panel.h"
#include "game/screens/run/start_panel.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

// None of these tables has a reader or a check of its own, so two fields that must fit together
// are not compared here. A new member that the scene should set needs an entry in its table;
// without one, its key has no member to go to.
void RegisterScreenComponents() {
  ComponentRegistry::Register<UIManager>("UIManager", {
      {"levelProgress", &UIManager::levelProgress},
  });
  // The vibration and sound switches take three keys each: the button and one image for either
  // state. The sound keys say "Sonance", so a key spelled "btn_Sound" would match nothing here.
  ComponentRegistry::Register<StartPanel>("StartPanel", {
      {"text_CurLevel", &StartPanel::text_CurLevel},
      {"btn_DailyReward", &StartPanel::btn_DailyReward},
      {"btn_Customize", &StartPanel::btn_Customize},
      {"trans_Logo", &StartPanel::trans_Logo},
      {"btn_Vibrate", &StartPanel::btn_Vibrate},
      {"vibrateImage", &StartPanel::vibrateImage},
      {"notVibrateImage", &StartPanel::notVibrateImage},
      {"btn_Sonance", &StartPanel::btn_Sonance},
      {"sonanceImage", &StartPanel::sonanceImage},
      {"notSonanceImage", &StartPanel::notSonanceImage},
      {"btn_TapToStart", &StartPanel::btn_TapToStart},
  });
  // trans_LevelProgressBG is also a key of NextLevelPanel, and text_CurLevel one of StartPanel.
  // Keys belong to the component's own table, so the same name can be used again without a clash.
  ComponentRegistry::Register<MainPanel>("MainPanel", {
      {"trans_LevelProgressBG", &MainPanel::trans_LevelProgressBG},
      {"bonusLevelText", &MainPanel::bonusLevelText},
      {"text_CurLevel", &MainPanel::text_CurLevel},
      {"text_NextLevel", &MainPanel::text_NextLevel},
      {"image_LevelProgress", &MainPanel::image_LevelProgress},
  });
  ComponentRegistry::Register<GlobalPanel>("GlobalPanel", {
      {"text_Coin", &GlobalPanel::text_Coin},
  });
  // Has no keys, so a scene file adds it by its type name alone.
  ComponentRegistry::Register<ButtonSound>("ButtonSound");
  ComponentRegistry::Register<QuitPanel>("QuitPanel", {
      {"btn_Quit", &QuitPanel::btn_Quit},
      {"btn_Resume", &QuitPanel::btn_Resume},
  });
  ComponentRegistry::Register<BackKey>("BackKey", {
      {"quitPanel", &BackKey::quitPanel},
  });
  // BackTarget has no include of its own name above; its declaration comes in through one of the
  // other headers. It is registered separately from BackKey, so each needs its own entry in the
  // scene file.
  ComponentRegistry::Register<BackTarget>("BackTarget", {
      {"button", &BackTarget::button},
  });
  ComponentRegistry::Register<NextLevelPanel>("NextLevelPanel", {
      {"trans_LevelProgressBG", &NextLevelPanel::trans_LevelProgressBG},
      {"btn_ClaimQuituple", &NextLevelPanel::btn_ClaimQuituple},
      {"btn_Claim", &NextLevelPanel::btn_Claim},
      {"btn_Skip", &NextLevelPanel::btn_Skip},
      {"text_Reward", &NextLevelPanel::text_Reward},
  });
  // The countdown and the level progress each have two keys that differ only in the prefix: image_
  // and text_ for the countdown, text_ and trans_ for the progress. Swapping the prefixes points a
  // key at a different member.
  ComponentRegistry::Register<RestartPanel>("RestartPanel", {
      {"btn_Revive", &RestartPanel::btn_Revive},
      {"image_CountDown", &RestartPanel::image_CountDown},
      {"btn_Restart", &RestartPanel::btn_Restart},
      {"text_LevelProgress", &RestartPanel::text_LevelProgress},
      {"trans_LevelProgress", &RestartPanel::trans_LevelProgress},
      {"text_CountDown", &RestartPanel::text_CountDown},
  });
}

}  // namespace hl
