/*
 * Builds the calendar's cards and keeps them, the buttons and the countdown in step with
 * DailyRewards on the same object. UpdateUI has the calendar recompute its days from the store,
 * then sets the cards' states from them. Each frame Update advances the calendar's clock and
 * checks the countdown, which calls UpdateUI when the wait runs out. A claim goes through
 * ClaimPrize, whose event comes back to OnClaimPrize to fill the message before the click handler
 * refreshes the cards. readyToClaim halts the countdown while a reward waits.
 */
#include "game/screens/daily_rewards/daily_rewards_interface.h"

#include <algorithm>
#include <string>

#include "game/screens/rewards/reward_sprites.h"
#include "engine/base/report.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/daily_rewards/daily_reward_ui.h"
#include "game/screens/daily_rewards/daily_rewards.h"

namespace GameModule::Retention {
namespace {
using namespace std::chrono;

// Bind and both Show overloads skip an unset reference, so a scene may leave these widgets out.
void Bind(const hl::Ref<hl::Button>& button, DailyRewardsInterface* self, void (DailyRewardsInterface::*action)()) {
  if (button) button->onClick.Add(self, action);
}
void Show(const hl::Ref<hl::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}
void Show(const hl::Ref<hl::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
}  // namespace

void DailyRewardsInterface::Awake() {
  hl::RewardSprites::Ensure();
  // Hidden until OnInitialize decides whether the window opens.
  Show(panel, false);
  dailyRewards = GetComponent<DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
  if (!dailyRewards) return;
  // DailyRewards raises onInitialize from its own Start, so subscribing as late as this class's
  // Start could miss it.
  prizeClaimed_ = hl::ScopedSubscription(dailyRewards->onClaimPrize, this, &DailyRewardsInterface::OnClaimPrize);
  initialized_ = hl::ScopedSubscription(dailyRewards->onInitialize, this, &DailyRewardsInterface::OnInitialize);
}

void DailyRewardsInterface::OnDisable() {
  prizeClaimed_.Reset();
  initialized_.Reset();
}

void DailyRewardsInterface::Start() {
  InitializeDailyRewardsUI();
  if (panelDebug) panelDebug->SetActive(isDebug || forceDebug);
  Show(buttonClose, false);
  Bind(buttonClaim, this, &DailyRewardsInterface::OnClickClaim);
  Bind(buttonCloseReward, this, &DailyRewardsInterface::OnClickCloseReward);
  Bind(buttonClose, this, &DailyRewardsInterface::OnClickCloseWindow);
  Bind(buttonCloseWindow, this, &DailyRewardsInterface::OnClickCloseWindow);
  Bind(buttonAdvanceDay, this, &DailyRewardsInterface::OnClickAdvanceDay);
  Bind(buttonAdvanceHour, this, &DailyRewardsInterface::OnClickAdvanceHour);
  Bind(buttonReset, this, &DailyRewardsInterface::OnClickReset);
  Bind(buttonReloadScene, this, &DailyRewardsInterface::OnClickReloadScene);
  // If onInitialize came before the cards were built, its UpdateUI ran over an empty list; this
  // call gives them their states.
  UpdateUI();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
  if (!dailyRewards || !dailyRewardTemplate || !dailyRewardsGroup) return;
  for (int day = 1; day <= static_cast<int>(dailyRewards->rewards.size()); ++day) {
    hl::GameObject& card = hl::Instantiate(*dailyRewardTemplate, &dailyRewardsGroup->transform(), true);
    // A unit scale in depth too: widgets are hit-tested through their transforms.
    card.transform().SetLocalScale({1, 1, 1});
    card.transform().SetLocalRotation(hl::Math::Identity());
    card.transform().SetLocalPosition({0, 0, 0});
    DailyRewardUI* ui = card.GetComponent<DailyRewardUI>();
    // A card without the component stays in the group, and ArrangeCards still gives it a cell, but
    // UpdateUI never touches it.
    if (!ui) continue;
    ui->day = day;
    ui->reward = dailyRewards->GetReward(day);
    ui->Initialize();
    dailyRewardsUI.emplace_back(ui);
  }
  ArrangeCards();
}

// Rows of four cards, centred, unless the group lays its children out itself.
void DailyRewardsInterface::ArrangeCards() {
  std::vector<hl::ILayoutController*> layout;
  dailyRewardsGroup->GetComponents(layout);
  // A layout controller on the group owns the positions, so none are set here.
  if (!layout.empty()) return;
  constexpr int columns = 4;
  constexpr float spacing = 24;
  const int count = static_cast<int>(dailyRewardsGroup->childCount());
  // Rounds up: 7 cards give (7 + 3) / 4 = 2 rows.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    auto* rect = dailyRewardsGroup->child(static_cast<size_t>(i))->GetComponent<hl::RectTransform>();
    if (!rect) continue;
    const int row = i / columns, col = i % columns;
    // The last row may be short: with 7 cards, row 1 holds 7 - 4 = 3, and centring uses that
    // number.
    const int inRow = std::min(columns, count - row * columns);
    const hl::Vector2 cell = rect->sizeDelta + hl::Vector2(spacing, spacing);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // With 7 cards, row 0 sits at -1.5, -0.5, 0.5 and 1.5 cells across and row 1 at -1, 0 and 1;
    // the rows get +0.5 and -0.5 cells of height.
    rect->anchoredPosition = {(col - (inRow - 1) * 0.5f) * cell.x, ((rows - 1) * 0.5f - row) * cell.y};
  }
}

void DailyRewardsInterface::UpdateUI() {
  if (!dailyRewards) return;
  dailyRewards->CheckRewards();
  bool claimable = false;
  for (const auto& ref : dailyRewardsUI) {
    DailyRewardUI* card = ref.get();
    if (!card) continue;
    using State = DailyRewardUI::DailyRewardState;
    // The available day is tested first, so it stays claimable even if lastReward covers it too.
    // With day 3 claimed yesterday, days 1 to 3 are claimed and day 4 is available; an
    // availableReward of 0 matches no card, as days start at 1.
    if (card->day == dailyRewards->availableReward)
      card->state = State::UNCLAIMED_AVAILABLE;
    else if (card->day <= dailyRewards->lastReward)
      card->state = State::CLAIMED;
    else
      card->state = State::UNCLAIMED_UNAVAILABLE;
    card->Refresh();
    claimable = claimable || card->state == State::UNCLAIMED_AVAILABLE;
  }
  Show(buttonClaim, claimable);
  Show(buttonClose, !claimable);
  if (claimable) {
    SnapToReward();
    if (textTimeDue) textTimeDue->SetText(TextClaimable);
    // Forgets the last countdown value, so the next countdown replaces this text even if it starts
    // on the same second.
    shownSecondsLeft_ = -1;
  }
  readyToClaim = claimable;
}

// The layout is brought up to date by the UI pass of the same frame; the cards all fit the
// window, so there is nothing to scroll to.
void DailyRewardsInterface::SnapToReward() {}

void DailyRewardsInterface::Update() {
  // The clock moves first, so the countdown below works with this frame's time.
  if (dailyRewards) dailyRewards->TickTime();
  CheckTimeDifference();
  ReportWindow();
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (readyToClaim || !dailyRewards) return;
  const hl::Ticks left = dailyRewards->GetTimeDifference();
  if (left <= hl::Ticks(0)) {
    // UpdateUI sets the flag again from the cards, so its result decides whether the countdown
    // stays halted.
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
  } else if (textTimeDue) {
    // The text shows whole seconds: it is written again only when they change.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (seconds == shownSecondsLeft_) return;
    shownSecondsLeft_ = seconds;
    textTimeDue->SetText("Come back in " + DailyRewards::GetFormattedTime(left) + " for your next reward");
  }
}

void DailyRewardsInterface::ReportWindow() {
  const bool shown = panel && panel->activeSelf();
  // Called every frame, this emits only on a change, so a panel opened or closed by any handler is
  // reported once.
  if (shown == windowShown_) return;
  windowShown_ = shown;
  hl::Report::Emit("daily_window", {{"shown", shown}});
}

void DailyRewardsInterface::OnInitialize(bool error, std::string /*errorMessage*/) {
  if (error || !dailyRewards) return;
  // Already current: InitializeTimer runs CheckRewards before it raises the event without an
  // error.
  const int available = dailyRewards->availableReward;
  const bool keepOpen = dailyRewards->keepOpen;
  UpdateUI();
  if (available > 0 || keepOpen) Show(panel, true);
  SnapToReward();
  CheckTimeDifference();
  ReportWindow();
}

// Runs inside ClaimPrize's store transaction, before the day is stored, and only fills the
// message; the payout belongs to another subscriber of the event.
void DailyRewardsInterface::OnClaimPrize(int day) {
  if (!dailyRewards) return;
  Show(panelReward, true);
  const Reward r = dailyRewards->GetReward(day);
  if (imageReward) imageReward->SetSprite(r.sprite);
  if (textReward) {
    const std::string name(RewardTypeName(r.unit));
    textReward->SetText(r.rewardNum > 0 ? "You got " + std::to_string(r.rewardNum) + " " + name + "!" : "You got " + name + "!");
  }
}

void DailyRewardsInterface::OnClickClaim() {
  if (!dailyRewards) return;
  // ClaimPrize stores the day and rechecks, so after claiming day 3 UpdateUI finds availableReward
  // 0 and lastReward 3 and marks that card claimed.
  dailyRewards->ClaimPrize();
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnClickCloseReward() {
  Show(panelReward, false);
  // Without keepOpen, closing the message closes the whole window.
  Show(panel, dailyRewards && dailyRewards->keepOpen);
}

void DailyRewardsInterface::OnClickCloseWindow() { Show(panel, false); }

void DailyRewardsInterface::OnClickAdvanceDay() {
  if (!dailyRewards) return;
  // Shifts the calendar's offset, not the device clock. One press after a claim makes the next day
  // claimable; a second press without claiming passes 48 hours and returns to day 1. The offset is
  // stored only with a claim.
  dailyRewards->debugTime += hours(24);
  UpdateUI();
}

void DailyRewardsInterface::OnClickAdvanceHour() {
  if (!dailyRewards) return;
  dailyRewards->debugTime += hours(1);
  UpdateUI();
}

void DailyRewardsInterface::OnClickReset() {
  if (!dailyRewards) return;
  dailyRewards->Reset();
  dailyRewards->debugTime = hl::Ticks(0);
  dailyRewards->lastRewardTime = DailyRewards::SmallestTime;
  // Nothing is redrawn here: the cleared flag lets the next Update run the countdown, which finds
  // 24 hours long past the earliest date and calls UpdateUI to offer day 1.
  readyToClaim = false;
}

void DailyRewardsInterface::OnClickReloadScene() { hl::SceneManager::LoadScene(hl::SceneManager::ActiveScene().name()); }

}  // namespace GameModule::Retention
