#pragma once
// PlayerCollide: sits on the car's collider child and passes trigger contacts to the car.
#include "engine/scene/component.h"
#include "game/core/player.h"

namespace hl {

class Player;

class PlayerCollide : public Behaviour<PlayerCollide> {
 public:
  Ref<Player> player;

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hl
