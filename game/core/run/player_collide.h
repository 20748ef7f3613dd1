#pragma once
// PlayerCollide: sits on the car's collider child and passes trigger contacts to the car. A
// part tagged "Obstacle" that has no Obstacle yet (made or tagged after the level was built)
// gets one at its first touch, so it is as deadly as the rest.
#include "engine/scene/component.h"
#include "game/core/run/player.h"

namespace hl {

class Player;

class PlayerCollide : public Behaviour<PlayerCollide> {
 public:
  Ref<Player> player;

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collider& other) override;
};

}  // namespace hl
