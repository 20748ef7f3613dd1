#include "game/screens/run/next_level_panel.h"

#include "engine/base/report.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/main_panel.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

namespace {
void ShowFirst(const std::vector<std::string>& units, bool visible) {
  if (GameAd::ins && !units.empty()) GameAd::ins->ShowAd(units[0], visible, "unknown");
}
void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.get()) b->gameObject().SetActive(shown);
}
}  // namespace

void NextLevelPanel::Awake() {
  if (Button* b = btn_Claim.get()) b->onClick.Add(this, &NextLevelPanel::OnClickBtnClaim);
  if (Button* b = btn_Skip.get()) b->onClick.Add(this, &NextLevelPanel::OnClickBtnClaim);
  if (Button* b = btn_ClaimQuituple.get()) {
    b->onClick.Add(this, &NextLevelPanel::OnClickBtnClaimQuituple);
    // The offer breathes for the life of the screen, shown or not.
    Sequence::Create()
        .Append(Tween::Scale(b->transform(), PulseScale, PulseHalfCycle))
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(b->gameObject());
  }
}

void NextLevelPanel::OnEnable() {
  claimed_ = false;
  for (const Ref<Button>* b : {&btn_Claim, &btn_Skip, &btn_ClaimQuituple})
    if (Button* button = b->get()) button->SetInteractable(true);
  ShowAmount(ClaimCoins);
  if (PlayerData::GetInstance()->CurLevel() % 2 == 0) ShowFirst(MoPubAdUnit::InterstitialAdUnits(), true);
  rewardedAd_.Listen(this, &NextLevelPanel::GetQuitupleCoinReward);
  TakeWidget(LevelProgressWidget(trans_LevelProgressBG), gameObject());
  StartCoroutine(ShowButtons(GameManager::Instance && GameManager::Instance->AdReady()));
}

void NextLevelPanel::OnDisable() {
  rewardedAd_.StopListening();
  ShowFirst(MoPubAdUnit::RewardedVideoAdUnits(), false);
  ShowFirst(MoPubAdUnit::InterstitialAdUnits(), false);
}

Routine NextLevelPanel::ShowButtons(bool hasAdLoded) {
  if (hasAdLoded) {
    SetShown(btn_Skip, false);
    SetShown(btn_ClaimQuituple, true);
    SetShown(btn_Claim, false);
    co_await WaitForSeconds(SkipDelay);
    SetShown(btn_Skip, true);
  } else {
    SetShown(btn_ClaimQuituple, false);
    SetShown(btn_Claim, true);
    SetShown(btn_Skip, false);
  }
}

void NextLevelPanel::OnClickBtnClaim() { Claim(ClaimCoins); }

void NextLevelPanel::GetQuitupleCoinReward() { Claim(QuitupleCoins); }

void NextLevelPanel::OnClickBtnClaimQuituple() {
  if (claimed_ || !gameObject().activeInHierarchy()) return;
  ShowFirst(MoPubAdUnit::RewardedVideoAdUnits(), true);
  SetShown(btn_ClaimQuituple, false);
}

void NextLevelPanel::Claim(int coin) {
  // One payment per showing: a double tap, or skip after the ad's reward, pays nothing more.
  if (claimed_ || !gameObject().activeInHierarchy()) return;
  claimed_ = true;
  for (const Ref<Button>* b : {&btn_Claim, &btn_Skip, &btn_ClaimQuituple})
    if (Button* button = b->get()) button->SetInteractable(false);
  // The claim is what earns the coins; the 0.1 s before they are added is only their flight. A
  // rewarded ad's reward arrives while the ad pauses the game, so an app that ends before the
  // flight is over is paid at its next launch.
  PlayerData::GetInstance()->PromiseCoins(coin);
  ShowAmount(coin);
  StartCoroutine(ClaimRoutine(coin));
}

void NextLevelPanel::ShowAmount(int coin) {
  if (Text* t = text_Reward.get()) t->SetText("+" + std::to_string(coin));
}

Routine NextLevelPanel::ClaimRoutine(int coin) {
  if (EffectManager::Instance) {
    // From the claim button's place, also when it is hidden (with an ad ready it never shows,
    // so the layout pass has never placed it).
    Vector3 from = transform().position();
    if (Button* claim = btn_Claim.get())
      if (auto* rt = claim->GetComponent<RectTransform>()) from = rt->LaidOutPosition();
    EffectManager::Instance->ShowCoinGetEffect(coin, from);
  }
  co_await WaitForSeconds(CoinsAfterEffect);
  PlayerData* profile = PlayerData::GetInstance();
  profile->PayPromisedCoins(coin);
  ++paidClaims;
  Report::Emit("level_reward", {{"coins", coin}, {"balance", profile->Coin()}});
  co_await WaitForSeconds(NextLevelAfterCoins);
  if (GameManager::Instance) GameManager::Instance->LevelBegin();
  if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::NextLevelPanel, false);
}

}  // namespace hl
