/*
 * Assembles the app root and its two children while they are inactive, wakes them by activating
 * the root, and then, if asked, has the ad core request its units.
 */
#include "game/ads/app_root.h"

#include "game/ads/game_ad.h"
#include "game/analytics/game_an.h"
#include "game/analytics/game_net.h"
#include "game/analytics/umeng_manager.h"

namespace hl {

GameObject* CreateAppRoot(bool requestAllUnits) {
  // Built inactive so every field is in place before the root wakes.
  GameObject* root = GameObject::Create("GameNet");
  root->SetActive(false);
  GameObject* ad = GameObject::Create("GameAd", &root->transform());
  ad->SetActive(false);
  ad->AddComponent<GameAd>();
  GameObject* an = GameObject::Create("GameAn", &root->transform());
  an->SetActive(false);
  an->AddComponent<GameAn>();
  GameNet* net = root->AddComponent<GameNet>();
  net->gameAd = Ref<GameObject>(ad);
  net->gameAn = Ref<GameObject>(an);
  root->AddComponent<UmengManager>();
  root->SetActive(true);

  // Read after the activation above, since that is what wakes the components; GameAd::ins likewise
  // is set in its Awake.
  if (!GameNet::ins) return nullptr;
  if (requestAllUnits && GameAd::ins) GameAd::ins->LoadAll();
  return &GameNet::ins->gameObject();
}

}  // namespace hl
