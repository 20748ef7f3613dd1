/*
 * Adds the coins to the profile on the first contact with a Player object, reports the new balance
 * and destroys the pile.
 */
#include "game/core/hazards/money_pile.h"

#include "engine/base/report.h"
#include "engine/physics/collider.h"
#include "game/core/profile/player_data.h"

namespace hl {

void MoneyPile::OnCollisionEnter(Collider& other) {
  if (paid_ || !other.gameObject().CompareTag("Player")) return;
  paid_ = true;
  PlayerData* profile = PlayerData::GetInstance();
  profile->SetCoin(profile->Coin() + Coins);
  Report::Emit("coin_pile", {{"coins", Coins}, {"balance", profile->Coin()}});
  // Without a parent, the component's own object is removed.
  GameObject* pile = gameObject().parent() ? gameObject().parent() : &gameObject();
  Destroy(pile);
}

}  // namespace hl
