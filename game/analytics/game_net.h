#pragma once
// GameNet: the persistent app root. The first one keeps its object alive across scene loads
// and activates the (inactive) objects of the ad core and the analytics wrapper under it, so
// both start exactly once; a later copy, made when a scene holding one loads again, removes
// itself before it activates anything.
#include "engine/scene/component.h"

namespace hl {

class GameNet : public Behaviour<GameNet> {
 public:
  static inline GameNet* ins = nullptr;  // the root that won; none before the first

  Ref<GameObject> gameAd;  // the object of the GameAd component (scene-set, inactive in the scene)
  Ref<GameObject> gameAn;  // the object of the GameAn component (scene-set, inactive in the scene)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hl
