#include "game/analytics/game_net.h"

namespace hl {

void GameNet::Awake() {
  if (ins && ins != this) {
    // Another root survives from earlier. Deactivating first stops the rest of this object
    // (its other components, its children) from waking before the end-of-frame destruction.
    gameObject().SetActive(false);
    Destroy(&gameObject());
    return;
  }
  ins = this;
  DontDestroyOnLoad(&gameObject());
  if (GameObject* ad = gameAd.get()) ad->SetActive(true);
  if (GameObject* an = gameAn.get()) an->SetActive(true);
}

void GameNet::OnDestroy() {
  if (ins == this) ins = nullptr;
}

}  // namespace hl
