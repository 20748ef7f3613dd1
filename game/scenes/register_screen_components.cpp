// Scene-file names and fields of the screens around a run.
#include "engine/resources/component_registry.h"
#include "game/core/sound/button_sound.h"
#include "game/screens/run/global_panel.h"
#include "game/screens/run/main_panel.h"
#include "game/screens/run/next_level_panel.h"
#include "game/screens/run/restart_panel.h"
#include "game/screens/run/start_panel.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

void RegisterScreenComponents() {
  ComponentRegistry::Register<UIManager>("UIManager", [](UIManager& c, FieldReader& r) { r.Read("levelProgress", c.levelProgress); });
  ComponentRegistry::Register<StartPanel>("StartPanel", [](StartPanel& c, FieldReader& r) {
    r.Read("text_CurLevel", c.text_CurLevel);
    r.Read("btn_DailyReward", c.btn_DailyReward);
    r.Read("btn_Customize", c.btn_Customize);
    r.Read("trans_Logo", c.trans_Logo);
    r.Read("btn_Vibrate", c.btn_Vibrate);
    r.Read("vibrateImage", c.vibrateImage);
    r.Read("notVibrateImage", c.notVibrateImage);
    r.Read("btn_Sonance", c.btn_Sonance);
    r.Read("sonanceImage", c.sonanceImage);
    r.Read("notSonanceImage", c.notSonanceImage);
    r.Read("btn_TapToStart", c.btn_TapToStart);
  });
  ComponentRegistry::Register<MainPanel>("MainPanel", [](MainPanel& c, FieldReader& r) {
    r.Read("trans_LevelProgressBG", c.trans_LevelProgressBG);
    r.Read("bonusLevelText", c.bonusLevelText);
    r.Read("text_CurLevel", c.text_CurLevel);
    r.Read("text_NextLevel", c.text_NextLevel);
    r.Read("image_LevelProgress", c.image_LevelProgress);
  });
  ComponentRegistry::Register<GlobalPanel>("GlobalPanel", [](GlobalPanel& c, FieldReader& r) { r.Read("text_Coin", c.text_Coin); });
  ComponentRegistry::Register<ButtonSound>("ButtonSound");
  ComponentRegistry::Register<NextLevelPanel>("NextLevelPanel", [](NextLevelPanel& c, FieldReader& r) {
    r.Read("trans_LevelProgressBG", c.trans_LevelProgressBG);
    r.Read("btn_ClaimQuituple", c.btn_ClaimQuituple);
    r.Read("btn_Claim", c.btn_Claim);
    r.Read("btn_Skip", c.btn_Skip);
  });
  ComponentRegistry::Register<RestartPanel>("RestartPanel", [](RestartPanel& c, FieldReader& r) {
    r.Read("btn_Revive", c.btn_Revive);
    r.Read("image_CountDown", c.image_CountDown);
    r.Read("btn_Restart", c.btn_Restart);
    r.Read("text_LevelProgress", c.text_LevelProgress);
    r.Read("trans_LevelProgress", c.trans_LevelProgress);
    r.Read("text_CountDown", c.text_CountDown);
  });
}

}  // namespace hl
