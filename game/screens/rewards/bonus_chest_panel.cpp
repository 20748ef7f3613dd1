/*
 * Pays a fixed sum of coins once per showing in return for a rewarded ad. OnEnable resets the
 * showing, starts the delayed skip button and begins listening for rewards; the open button asks
 * for the ad, and GetReward pays when the listener calls back. Paying starts Hide, while the skip
 * button deactivates the object at once; either way OnDisable ends the listening.
 */
#include "game/screens/rewards/bonus_chest_panel.h"

#include "game/screens/rewards/reward_sprites.h"
#include "engine/base/report.h"
#include "engine/ui/button.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"

namespace hl {
namespace {
void RequestRewardedAd(bool isVisible) {
  // With no ad service or no configured unit the request is dropped silently; the emptiness check
  // must come before element 0 is read.
  if (!GameAd::ins || MoPubAdUnit::RewardedVideoAdUnits().empty()) return;
  GameAd::ins->ShowAd(MoPubAdUnit::RewardedVideoAdUnits()[0], isVisible, "unknown");
}
void Show(const Ref<GameObject>& o, bool show) {
  if (o) o->SetActive(show);
}
void Show(const Ref<Button>& b, bool show) {
  if (b) b->gameObject().SetActive(show);
}
}  // namespace

void BonusChestPanel::Awake() {
  hl::RewardSprites::Ensure();
  if (btn_Open) btn_Open->onClick.Add(this, &BonusChestPanel::OnClickBtnOpen);
  if (btn_Skip) btn_Skip->onClick.Add(this, &BonusChestPanel::OnClickBtnSkip);
}

void BonusChestPanel::OnEnable() {
  rewarded_ = false;
  Show(btn_Open, true);
  StartCoroutine(ShowSkipRoutine());
  ShowItems(false);
  rewardedAd_.Listen(this, &BonusChestPanel::GetReward);
}

void BonusChestPanel::OnDisable() {
  rewardedAd_.StopListening();
  RequestRewardedAd(false);
}

Routine BonusChestPanel::ShowSkipRoutine() {
  // The button may still be visible from an earlier showing, so it is hidden before the wait
  // starts.
  Show(btn_Skip, false);
  co_await WaitForSeconds(SkipDelay);
  Show(btn_Skip, true);
}

void BonusChestPanel::ShowItems(bool get) {
  Show(chestImage, !get);
  Show(moneyImage, get);
  Show(moneyText, get);
}

void BonusChestPanel::OnClickBtnOpen() {
  RequestRewardedAd(true);
  Show(btn_Open, false);
}

void BonusChestPanel::GetReward() {
  if (rewarded_) return;  // one showing, one payment
  rewarded_ = true;
  ShowItems(true);
  PlayerData* player = PlayerData::GetInstance();
  player->SetCoin(player->Coin() + RewardCoins);
  // The tap on the open button has hidden it, but its transform still gives the point the coins
  // start from.
  if (EffectManager::Instance && btn_Open) EffectManager::Instance->ShowCoinGetEffect(RewardCoins, btn_Open->transform().position());
  Report::Emit("chest_reward", {{"type", "Coin"}, {"num", RewardCoins}, {"screen", PanelName::BonusChestPanel}});
  StartCoroutine(Hide());
}

Routine BonusChestPanel::Hide() {
  co_await WaitForSeconds(CloseDelay);
  gameObject().SetActive(false);
}

void BonusChestPanel::OnClickBtnSkip() { gameObject().SetActive(false); }

}  // namespace hl
