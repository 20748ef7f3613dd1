#include "apps/bot/autoplay_bot.h"

#include "apps/bot/bot_screen_rects.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/core/run/game_manager.h"
#include "apps/bot/hazard_radar.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/next_level_panel.h"
#include "game/screens/run/restart_panel.h"
#include "game/screens/run/start_panel.h"
#include "game/core/ui/ui_manager.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/test_network.h"

namespace hl {

namespace {
// Frames between two taps: a player does not tap twice in a sixth of a second.
constexpr int TapCooldownFrames = 10;
// A player reads a screen before tapping: a button is tapped once it has been up this long.
constexpr int ReactionFrames = 40;

template <class T>
T* Screen(const char* name) {
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->IsShown(name)) return nullptr;
  GameObject* panel = ui->GetPanel(name);
  return panel ? panel->GetComponent<T>() : nullptr;
}

GameObject* Tappable(const Ref<Button>& button) {
  Button* b = button.get();
  return b && b->gameObject().activeInHierarchy() && b->IsInteractable() ? &b->gameObject() : nullptr;
}
}  // namespace

GameObject* AutoplayBot::TapTarget() const {
  if (auto* start = Screen<StartPanel>(PanelName::StartPanel))
    if (GameManager::Instance && !GameManager::Instance->hasStart) return Tappable(start->btn_TapToStart);
  if (auto* next = Screen<NextLevelPanel>(PanelName::NextLevelPanel)) {
    if (next->claimed()) return nullptr;
    if (GameObject* o = Tappable(next->btn_ClaimQuituple)) return o;
    if (GameObject* o = Tappable(next->btn_Claim)) return o;
    return Tappable(next->btn_Skip);
  }
  if (auto* revive = Screen<RestartPanel>(PanelName::RevivePanel)) return Tappable(revive->btn_Revive);
  return nullptr;
}

bool AutoplayBot::shouldHold() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->hasStart || gm->hasReachFinal) return false;
  if (mistakes_.DriveBlind()) return true;
  return HazardRadar::SafeToDrive();
}

bool AutoplayBot::HandleLaunchAd() {
  constexpr int kLookFrames = 3 * 60;  // about three seconds of looking at the ad
  constexpr int kSearchEvery = 30;
  GameObject* holder = launchAd_.get();
  if (!holder && --launchAdSearchIn_ <= 0) {
    launchAdSearchIn_ = kSearchEvery;
    // Nothing made, turned on or renamed since the last search: it would find nothing again.
    if (GameObject::treeAdditions() != launchAdSearchedAt_) {
      launchAdSearchedAt_ = GameObject::treeAdditions();
      holder = GameObject::Find("NativeAd");
      launchAd_ = holder;
    }
  }
  AdMobNativeView* view = holder ? holder->GetComponent<AdMobNativeView>() : nullptr;
  GameObject* content = view ? view->content.get() : nullptr;
  Button* close = view ? view->buttonClose.get() : nullptr;
  if (!view || !holder->activeInHierarchy() || !content || !content->activeInHierarchy() || !close) {
    launchAdFrames_ = 0;
    return false;
  }
  ++launchAdFrames_;
  Rect r;
  const bool onScreen = BotScreenRects::Of(close->gameObject(), r);
  // Press on one frame, release on the next: a tap on the close button.
  const bool press = onScreen && launchAdFrames_ >= kLookFrames && (launchAdFrames_ - kLookFrames) % 20 == 0;
  if (press) ++taps_;
  Input::SetScriptedPointer(press, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  return true;
}

void AutoplayBot::CloseCoveringAd(float screenW, float screenH) {
  constexpr double kLookSeconds = 1.5;  // on the overlay's clock, which runs while the game is paused
  const auto& overlay = sdk::admob::AdOverlay::Main();
  if (closeTapPressed_) {  // a tap is a press and, on the next frame, the release
    closeTapPressed_ = false;
    Input::SetScriptedPointer(false, tapAt_);
    return;
  }
  if (sdk::admob::GetTestNetworkSettings().autoCloseFullScreen || overlay.Creatives().empty()) return;
  const sdk::admob::ShownCreative& top = overlay.Creatives().back();
  if (top.kind == sdk::admob::CreativeKind::Banner || !top.closeButtonVisible) return;
  const double looked = top.kind == sdk::admob::CreativeKind::Rewarded ? top.sinceReward : top.shownFor;
  if (looked < kLookSeconds) return;
  const sdk::admob::ScreenRect r = sdk::admob::AdOverlay::CloseButtonRect(screenW, screenH);
  tapAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  held_ = false;
  closeTapPressed_ = true;
  ++taps_;
  Input::SetScriptedPointer(true, tapAt_);
}

void AutoplayBot::Drive() {
  closeTapPressed_ = false;  // the game runs again: the ad took the tap, the pointer is set below
  // Buttons are found where the UI lays them out, once the bot is about to tap one.
  BotScreenRects::NewDecision();
  if (HandleLaunchAd()) return;
  if (tapCooldown_ > 0) --tapCooldown_;
  // A tap is a press on one frame and the release on the next, at the same place.
  if (tapping_) {
    tapping_ = false;
    held_ = false;
    Input::SetScriptedPointer(false, tapAt_);
    return;
  }
  // Nothing to do while an ad covers the game: it closes by itself.
  if (sdk::admob::AdOverlay::Main().HasFullScreen()) {
    held_ = false;
    Input::SetScriptedPointer(false, tapAt_);
    return;
  }
  // The reward screens cover the others: they come first.
  GameObject* target = rewardScreens_.TapTarget();
  if (!target && !rewardScreens_.Waiting()) {
    if (!held_ && shopper_.Drive()) return;
    target = TapTarget();
  }
  if (target != seen_) {
    seen_ = target;
    seenFrames_ = 0;
  }
  if (target && ++seenFrames_ < ReactionFrames) target = nullptr;
  if (tapCooldown_ > 0) target = nullptr;
  Rect r;
  if (target && BotScreenRects::Of(*target, r)) {
    if (held_) {  // let go of the driving touch first
      held_ = false;
      Input::SetScriptedPointer(false, tapAt_);
      return;
    }
    tapAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    tapping_ = true;
    held_ = true;
    ++taps_;
    tapCooldown_ = TapCooldownFrames;
    Input::SetScriptedPointer(true, tapAt_);
    return;
  }
  held_ = shouldHold();
  Input::SetScriptedPointer(held_, tapAt_);
}

}  // namespace hl
