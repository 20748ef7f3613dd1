/*
 * Forwards trigger contacts to the Player looked up once, in Awake, on the direct parent; without
 * one they are dropped.
 */
#include "game/core/player_collide.h"

#include "game/core/player.h"

namespace hl {

void PlayerCollide::Awake() {
  GameObject* parent = gameObject().parent();
  player = parent ? parent->GetComponent<Player>() : nullptr;
}

void PlayerCollide::OnTriggerEnter(Collider& other) {
  if (Player* p = player.get()) p->TriggerEntered(other);
}

}  // namespace hl
