/*
 * Plays the customize screen one frame at a time through the scripted pointer. Drive either
 * advances the gesture under way or, when there is none, decides on the next one; Plan and its
 * helpers only queue a gesture through Tap or Swipe, and the pointer acts it out on later Drive
 * calls. The gesture fields and the cooldown carry that state between frames, so no new choice is
 * made until the last gesture has ended and, on the customize screen, its pause has run out.
 */
#include "apps/bot/customize_shopper.h"

#include "apps/bot/bot_screen_rects.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/collections/customize_panel.h"
#include "game/core/profile/decoration_data_manager.h"
#include "game/collections/decoration_panel.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/collections/skin_panel.h"
#include "game/collections/view_scroll.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/start_panel.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

namespace {

constexpr int CooldownFrames = 12;   // a player does not tap faster than this
constexpr int SwipeFrames = 8;
constexpr int MaxActionsPerVisit = 40;

bool AnyLockedDecoration() {
  for (const DecorationData& d : DecorationDataManager::GetDataList())
    if (!d.hasUnlocked) return true;
  return false;
}

bool CanBuySkin() {
  return PlayerData::GetInstance()->Coin() >= SkinPanel::UnlockRandomPrice && !SkinDataManager::GetAllLockedSkins().empty();
}

bool CanBuyDecoration() { return PlayerData::GetInstance()->Coin() >= DecorationPanel::UnlockPrice && AnyLockedDecoration(); }

// Null for a button that is missing, hidden or not interactable; Tap takes that null and reports
// failure.
GameObject* Usable(Button* b) { return b && b->gameObject().activeInHierarchy() && b->IsInteractable() ? &b->gameObject() : nullptr; }

}  // namespace

bool CustomizeShopper::WantsDecoration() const { return CanBuyDecoration(); }

// decorationNext_ holds back skins only. WantsDecoration ignores it, so an affordable decoration
// is bought even right after another decoration.
bool CustomizeShopper::WantsSkin() const {
  // Saving up for a decoration unless none is left to buy.
  return CanBuySkin() && !(decorationNext_ && AnyLockedDecoration());
}

// Queues a tap at the widget's centre without touching the pointer yet. On failure nothing
// changes, not even the action count, so callers can pass the false on as "no headway".
bool CustomizeShopper::Tap(GameObject* target) {
  Rect r;
  if (!target || !BotScreenRects::Of(*target, r)) return false;
  from_ = to_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  gesture_ = Gesture::Tap;
  step_ = 0;
  ++actions_;
  return true;
}

// The stroke is centred on the area: with its centre at x = 500 and pixels = -320 it runs from 660
// to 340.
void CustomizeShopper::Swipe(GameObject& area, float pixels) {
  Rect r;
  if (!BotScreenRects::Of(area, r)) return;
  from_ = {r.x + r.width * 0.5f - pixels * 0.5f, r.y + r.height * 0.3f};
  to_ = {from_.x + pixels, from_.y};
  gesture_ = Gesture::Swipe;
  step_ = 0;
  ++actions_;
}

bool CustomizeShopper::PlanSkins(CustomizePanel& screen, SkinPanel& skins) {
  for (int page = 0; page < SkinPanel::PageCount; ++page)
    if (skins.UnlockRunning(page)) return true;  // watch the highlight run to its end
  if (!skins.gameObject().activeInHierarchy()) {
    if (!screen.btns_Type.empty()) return Tap(Usable(screen.btns_Type[0].get()));
    return false;
  }
  // The shown page, then the nearest page that still has a locked skin.
  auto* pager = skins.gameObject().GetComponentInChildren<ViewScroll>();
  const int shown = pager ? pager->curScollIndex : 0;
  int wanted = -1;
  // Searches outwards, the higher page first on a tie: with page 1 shown the order is 1, 2, 0, 3,
  // as far as those pages exist.
  for (int d = 0; d < SkinPanel::PageCount && wanted < 0; ++d)
    for (int page : {shown + d, shown - d})
      if (page >= 0 && page < SkinPanel::PageCount && !SkinDataManager::GetLockedSkinList(page * SkinPanel::PageSize).empty()) {
        wanted = page;
        break;
      }
  if (wanted < 0) return false;
  if (wanted != shown && pager) {
    // A swipe to the left shows the next page.
    Swipe(pager->gameObject(), wanted > shown ? -320.0f : 320.0f);
    return true;
  }
  // Each page has its own unlock button, and the list may hold fewer buttons than there are pages.
  if (static_cast<size_t>(wanted) >= skins.btns_UnlockRandom.size()) return false;
  if (Tap(Usable(skins.btns_UnlockRandom[wanted].get()))) {
    // Counted when the tap is queued, not when the unlock is seen to happen.
    ++purchases_;
    decorationNext_ = true;
    return true;
  }
  return false;
}

bool CustomizeShopper::PlanDecoration(CustomizePanel& screen, DecorationPanel& decorations) {
  if (!decorations.gameObject().activeInHierarchy()) {
    if (screen.btns_Type.size() > 1) return Tap(Usable(screen.btns_Type[1].get()));
    return false;
  }
  // An unknown or already unlocked entry falls through to browsing, which queues one tap per call.
  // With entry 2 shown and 5 the first locked one, Next is tapped until a locked entry is shown.
  const DecorationData* shown = DecorationDataManager::GetData(decorations.ShownId());
  if (shown && !shown->hasUnlocked) {
    if (Tap(Usable(decorations.btn_Unlock.get()))) {
      ++purchases_;
      decorationNext_ = false;
      return true;
    }
    return false;
  }
  // Browse towards the first locked decoration.
  for (const DecorationData& d : DecorationDataManager::GetDataList())
    if (!d.hasUnlocked)
      return Tap(Usable(d.Id > decorations.ShownId() ? decorations.btn_Next.get() : decorations.btn_Previous.get()));
  return false;
}

void CustomizeShopper::FindPanels(CustomizePanel& screen) {
  // The screen's tree is searched again only once something was added to a tree somewhere.
  const uint64_t additions = GameObject::treeAdditions();
  // Both must match: another screen object can appear while the counter stands still, and the same
  // screen can gain panels. panelsOf_ starts null, so the first call searches.
  if (panelsOf_ == &screen && panelsAt_ == additions) return;
  panelsOf_ = &screen;
  panelsAt_ = additions;
  skins_ = screen.gameObject().GetComponentInChildren<SkinPanel>(true);
  decorations_ = screen.gameObject().GetComponentInChildren<DecorationPanel>(true);
}

bool CustomizeShopper::Plan(CustomizePanel& screen) {
  // Returning false here makes Drive tap the return button, which ends a visit that is going
  // nowhere.
  if (actions_ >= MaxActionsPerVisit) return false;
  FindPanels(screen);
  SkinPanel* skins = skins_.get();
  DecorationPanel* decorations = decorations_.get();
  if (skins) {
    // Checked before choosing what to buy, so that a decoration purchase does not start in the
    // middle of a skin unlock either. True without a queued gesture means "wait".
    for (int page = 0; page < SkinPanel::PageCount; ++page)
      if (skins->UnlockRunning(page)) return true;
  }
  // Decorations go first when both are wanted; skins get no try on a frame when PlanDecoration
  // fails.
  if (WantsDecoration() && decorations) return PlanDecoration(screen, *decorations);
  if (WantsSkin() && skins) return PlanSkins(screen, *skins);
  return false;
}

bool CustomizeShopper::Drive() {
  // A gesture in progress owns the pointer until it ends.
  if (gesture_ == Gesture::Tap) {
    // The first call presses and the second releases at the same point.
    if (step_++ == 0) {
      Input::SetScriptedPointer(true, from_);
    } else {
      Input::SetScriptedPointer(false, from_);
      gesture_ = Gesture::None;
      cooldown_ = CooldownFrames;
    }
    return true;
  }
  if (gesture_ == Gesture::Swipe) {
    const float t = static_cast<float>(step_) / SwipeFrames;
    // Steps 0 to 8 press, with t going from 0/8 to 8/8, so the pointer reaches to_ before the
    // tenth call releases it there.
    if (step_++ <= SwipeFrames) {
      Input::SetScriptedPointer(true, from_ + (to_ - from_) * t);
    } else {
      Input::SetScriptedPointer(false, to_);
      gesture_ = Gesture::None;
      cooldown_ = CooldownFrames * 2;  // the page settles in 0.3 s
    }
    return true;
  }
  UIManager* ui = UIManager::Instance;
  GameManager* gm = GameManager::Instance;
  if (!ui || !gm) return false;
  if (ui->IsShown(PanelName::CustomizePanel)) {
    // The pause still claims the frame, which keeps the bot from pressing anything while the last
    // tap or swipe takes effect.
    if (cooldown_ > 0) {
      --cooldown_;
      Input::SetScriptedPointer(false, from_);
      return true;
    }
    GameObject* panel = ui->GetPanel(PanelName::CustomizePanel);
    auto* screen = panel ? panel->GetComponent<CustomizePanel>() : nullptr;
    if (!screen) return false;
    if (Plan(*screen)) {
      // Plan is waiting for an unlock to finish, so the pointer is kept up meanwhile.
      if (gesture_ == Gesture::None) Input::SetScriptedPointer(false, from_);
      return true;
    }
    // Nothing more to buy (or no headway): back to the road, which begins the level afresh.
    if (Tap(Usable(screen->btn_Return.get()))) return true;
    return false;
  }
  // Away from the customize screen the pause runs down without claiming the frame; the bot may
  // act, but no new visit starts before it reaches zero.
  if (cooldown_ > 0) --cooldown_;
  // On the start screen, once per level, when something is affordable.
  if (ui->IsShown(PanelName::StartPanel) && !gm->hasStart && visitLevel_ != PlayerData::GetInstance()->CurLevel() &&
      cooldown_ == 0 && (WantsSkin() || WantsDecoration())) {
    GameObject* start = ui->GetPanel(PanelName::StartPanel);
    auto* startPanel = start ? start->GetComponent<StartPanel>() : nullptr;
    if (startPanel && Tap(Usable(startPanel->btn_Customize.get()))) {
      // Recorded only once the tap is queued, so a button that is not usable yet leaves the visit
      // open for a later frame.
      visitLevel_ = PlayerData::GetInstance()->CurLevel();
      // Reset after Tap, which has just counted the opening tap, so that the visit starts with its
      // full allowance.
      actions_ = 0;
      return true;
    }
  }
  return false;
}

}  // namespace hl
