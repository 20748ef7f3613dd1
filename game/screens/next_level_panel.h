#pragma once
// NextLevelPanel: the level-complete screen. Its claim pays the level's coins and begins the
// next level.
#include "engine/scene/component.h"

namespace hl {

class NextLevelPanel : public Behaviour<NextLevelPanel> {
 public:
  static constexpr int LevelReward = 150;
  void Claim();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int shownFrame = -1;
};

}  // namespace hl
