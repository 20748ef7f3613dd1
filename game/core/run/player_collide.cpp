/*
 * Finds the Player on the parent object in Awake, passes trigger contacts to it, and completes
 * bare obstacles when the car hits them.
 */
#include "game/core/run/player_collide.h"

#include "engine/physics/collider.h"
#include "game/core/hazards/obstacle.h"
#include "game/core/run/player.h"

namespace hl {

void PlayerCollide::Awake() {
  GameObject* parent = gameObject().parent();
  player = parent ? parent->GetComponent<Player>() : nullptr;
}

void PlayerCollide::OnTriggerEnter(Collider& other) {
  if (Player* p = player.get()) p->TriggerEntered(other);
}

void PlayerCollide::OnCollisionEnter(Collider& other) {
  GameObject& part = other.gameObject();
  if (!part.CompareTag("Obstacle") || part.GetComponent<Obstacle>()) return;
  Obstacle* obstacle = part.AddComponent<Obstacle>();
  Collider* body = GetComponent<Collider>();
  // The component was added during this contact, so the contact is handed to it directly, with the
  // car's collider as the other side.
  if (obstacle && body) ComponentDispatch::CollisionEnter(*obstacle, *body);
}

}  // namespace hl
