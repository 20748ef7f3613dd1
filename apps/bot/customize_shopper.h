#pragma once
// CustomizeShopper: the autoplay bot's visits to the customize screen. When the player can
// afford something there (a random skin for 1500 coins on a page that still has a locked skin,
// a locked decoration for 3000) it opens the screen from the start screen, swipes the skin pages
// to the right one, and buys through the screen's own buttons with the same scripted pointer a
// finger uses; then it returns, which begins the level afresh. At most one visit per level.
// Skins and decorations take turns, so a long run saves up for the dearer decorations too.
#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace hl {

class GameObject;
class CustomizePanel;
class SkinPanel;
class DecorationPanel;

class CustomizeShopper {
 public:
  // Sets this frame's pointer when the bot is busy shopping; false leaves the frame to the bot.
  bool Drive();
  int purchases() const { return purchases_; }

 private:
  // What to do next on the screen; false when nothing is left to do there.
  bool Plan(CustomizePanel& screen);
  void FindPanels(CustomizePanel& screen);
  bool PlanSkins(CustomizePanel& screen, SkinPanel& skins);
  bool PlanDecoration(CustomizePanel& screen, DecorationPanel& decorations);
  bool Tap(GameObject* target);
  bool WantsSkin() const;
  bool WantsDecoration() const;
  void Swipe(GameObject& area, float pixels);

  enum class Gesture { None, Tap, Swipe };
  Gesture gesture_ = Gesture::None;
  Vector2 from_{0, 0}, to_{0, 0};
  int step_ = 0;
  int cooldown_ = 0;
  int visitLevel_ = -1;   // the level whose start screen was last left for the customize screen
  int actions_ = 0;       // on this visit; a visit that makes no headway gives up
  int purchases_ = 0;
  bool decorationNext_ = false;  // the last purchase was a skin: save for a decoration
  // The customize screen's skin and decoration panels, as found when GameObject::treeAdditions()
  // stood at panelsAt_.
  const CustomizePanel* panelsOf_ = nullptr;
  uint64_t panelsAt_ = 0;
  Ref<SkinPanel> skins_;
  Ref<DecorationPanel> decorations_;
};

}  // namespace hl
