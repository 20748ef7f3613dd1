/*
 * Picks the one button to tap on the reward screens, working it out afresh on each call. TapTarget
 * checks the panels in a fixed order, quit box first and start screen last, and the first to yield
 * a button or a wait ends the call. Shown and Tappable turn whatever is missing, hidden or not
 * interactable into null, so a failed check falls through to the next one. The timers and
 * once-a-run flags carry over between calls, while Waiting() reflects only the latest TapTarget
 * call.
 */
#include "apps/bot/reward_screens_bot.h"

#include "engine/base/clock.h"
#include "engine/ui/button.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/quit_panel.h"
#include "game/screens/rewards/bonus_chest_panel.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/screens/rewards/online_reward.h"
#include "game/screens/rewards/open_box_interface.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/screens/rewards/reward_ui_item.h"
#include "game/core/ui/ui_manager.h"

namespace hl {
namespace {
constexpr float KeysFadeIn = 0.7f;      // the keys come in over about half a second
constexpr float AdPatience = 10.0f;     // skip a bonus chest whose ad never comes
constexpr float ChestButtonWait = 3.0f; // on a start screen, for the bonus chest's button

template <class T>
T* Shown(const char* panel) {
  GameObject* p = UIManager::Instance ? UIManager::Instance->GetPanel(panel) : nullptr;
  return p && p->activeInHierarchy() ? p->GetComponent<T>() : nullptr;
}

GameObject* Tappable(Button* b) {
  return b && b->gameObject().activeInHierarchy() && b->IsInteractable() ? &b->gameObject() : nullptr;
}
GameObject* Tappable(const Ref<Button>& b) { return Tappable(b.get()); }

bool RewardedAdLoading() {
  // The list must be known to hold an entry before the next line reads its first.
  if (!GameAd::ins || MoPubAdUnit::RewardedVideoAdUnits().empty()) return false;
  const AdElement* e = GameAd::ins->GetAdElement(MoPubAdUnit::RewardedVideoAdUnits()[0]);
  return e && e->state == AdState::Loading;
}
}  // namespace

GameObject* RewardScreensBot::TapTarget() {
  const float now = Time::unscaledTime();
  waiting_ = false;
  // The "Quit?" box (a Back key in a replay): play on.
  if (auto* quit = Shown<QuitPanel>(PanelName::QuitPanel))
    if (GameObject* resume = Tappable(quit->btn_Resume)) return resume;
  if (auto* calendar = Shown<GameModule::Retention::DailyRewardsInterface>(PanelName::DailyRewardPanel);
      calendar && calendar->panel && calendar->panel->activeInHierarchy()) {
    // Claim is tried before the two close buttons, so the calendar is closed only once no claim
    // can be tapped.
    if (GameObject* ok = Tappable(calendar->buttonCloseReward)) return ok;
    if (GameObject* claim = Tappable(calendar->buttonClaim)) return claim;
    if (GameObject* close = Tappable(calendar->buttonClose)) return close;
    if (GameObject* close = Tappable(calendar->buttonCloseWindow)) return close;
    return Wait();
  }

  auto* box = Shown<OpenBoxInterface>(PanelName::OpenBoxPanel);
  // Back to -1 while the screen is away, so the next showing times its fade-in afresh.
  if (!box) chestShownAt_ = -1;
  if (box) {
    if (chestShownAt_ < 0) chestShownAt_ = now;
    if (box->keyNum > 0 && !box->items.empty()) {
      if (now - chestShownAt_ < KeysFadeIn) return Wait();
      // The first card still face down, spread over the grid: 1, 5, 9, 3, 7, ...
      for (size_t k = 0; k < box->items.size(); ++k) {
        // With nine cards the step of four visits indices 0, 4, 8, 3, 7, 2, 6, 1, 5: each card
        // once.
        RewardUIItem* card = box->items[(k * 4) % box->items.size()].get();
        // A card without a trans_Face counts as face down; a null card is passed over.
        if (card && !(card->trans_Face && card->trans_Face->gameObject().activeSelf())) return Tappable(card->mBtn);
      }
      return Wait();
    }
    if (GameObject* close = Tappable(box->btn_Close)) return close;
    return Wait();
  }

  auto* bonus = Shown<BonusChestPanel>(PanelName::BonusChestPanel);
  if (!bonus) bonusShownAt_ = -1;
  if (bonus) {
    if (bonusShownAt_ < 0) bonusShownAt_ = now;
    // Set on sight of the panel, whether the chest is opened or skipped, so the start screen no
    // longer taps btn_BonusChest.
    bonusChestPlayed_ = true;
    // Open wins over Skip even after AdPatience: for a panel first seen at 50 s, Skip is
    // considered only past 60 s.
    if (GameObject* open = Tappable(bonus->btn_Open)) return open;
    // Waiting for the ad; it pays and closes the chest by itself.
    if (now - bonusShownAt_ > AdPatience)
      if (GameObject* skip = Tappable(bonus->btn_Skip)) return skip;
    return Wait();
  }

  auto* extras = Shown<RewardScreensFlow>(PanelName::StartRewards);
  const bool onStart = extras && extras->startExtras && extras->startExtras->activeInHierarchy();
  if (!onStart) startShownAt_ = -1;
  if (onStart) {
    if (startShownAt_ < 0) startShownAt_ = now;
    if (auto* online = extras->GetComponentInChildren<OnlineReward>(); online && online->isReady)
      if (GameObject* collect = Tappable(online->btn_GetReward)) return collect;
    if (!bonusChestPlayed_)
      if (GameObject* chest = Tappable(extras->btn_BonusChest)) return chest;
    // Once a run, a rewarded ad on its way gets a moment to arrive.
    if (!chestWaitDone_) {
      // The first pass that need not wait ends the wait for good. Shown at 20 s with the ad
      // loading, it holds until 23 s at most; an ad not loading at the first pass gets no wait.
      waiting_ = !bonusChestPlayed_ && RewardedAdLoading() && now - startShownAt_ < ChestButtonWait;
      chestWaitDone_ = !waiting_;
    }
  }
  return nullptr;
}

}  // namespace hl
