#pragma once
// DailyRewardsInterface: the login calendar's window — one card per day, the claim and close
// buttons, the status line counting down to the next reward, the message after a claim and a
// debug panel (advance a day or an hour, reset, reload the scene) that is off unless asked for.
// The window opens by itself at start when a reward waits (or always, with keepOpen).
#include <vector>

#include "engine/events/event.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"

namespace hl {
class Button;
class Image;
class Text;
}  // namespace hl

namespace GameModule::Retention {

class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public hl::Behaviour<DailyRewardsInterface> {
 public:
  static constexpr const char* TextClaimable = "You can claim your reward!";
  // The debug panel for every calendar, whatever its scene says (--debug-calendar).
  static inline bool forceDebug = false;

  hl::Ref<hl::GameObject> panel;  // the window
  hl::TemplateRef dailyRewardTemplate = nullptr;
  bool isDebug = false;
  hl::Ref<hl::GameObject> panelDebug;
  hl::Ref<hl::Button> buttonAdvanceDay;
  hl::Ref<hl::Button> buttonAdvanceHour;
  hl::Ref<hl::Button> buttonReset;
  hl::Ref<hl::Button> buttonReloadScene;
  hl::Ref<hl::GameObject> panelReward;  // the message after a claim
  hl::Ref<hl::Text> textReward;
  hl::Ref<hl::Button> buttonCloseReward;
  hl::Ref<hl::Image> imageReward;
  hl::Ref<hl::Button> buttonClaim;
  hl::Ref<hl::Button> buttonClose;
  hl::Ref<hl::Button> buttonCloseWindow;
  hl::Ref<hl::Text> textTimeDue;
  hl::Ref<hl::GameObject> dailyRewardsGroup;  // the grid the cards are laid out in
  hl::Ref<hl::GameObject> scrollRect;
  bool readyToClaim = false;
  std::vector<hl::Ref<DailyRewardUI>> dailyRewardsUI;  // day 1 first
  hl::Ref<DailyRewards> dailyRewards;

  void InitializeDailyRewardsUI();
  void UpdateUI();
  void SnapToReward();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, std::string errorMessage);

  // Button actions.
  void OnClickClaim();
  void OnClickCloseReward();
  void OnClickCloseWindow();
  void OnClickAdvanceDay();
  void OnClickAdvanceHour();
  void OnClickReset();
  void OnClickReloadScene();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ReportWindow();
  void ArrangeCards();
  bool windowShown_ = false;  // what the report last said
  long long shownSecondsLeft_ = -1;  // the whole seconds the countdown text shows
  hl::ScopedSubscription prizeClaimed_, initialized_;  // the calendar's, while enabled
};

}  // namespace GameModule::Retention
