/*
 * Gives the registry the scene names of three analytics components; only GameNet has keys, which
 * link it to its ad and analytics partners.
 */
#include "game/scenes/register_analytics_components.h"

#include "engine/resources/component_registry.h"
#include "game/analytics/game_an.h"
#include "game/analytics/game_net.h"
#include "game/analytics/umeng_manager.h"

namespace hl {

void RegisterAnalyticsComponents() {
  ComponentRegistry::Register<GameNet>("GameNet", {
      {"gameAd", &GameNet::gameAd},
      {"gameAn", &GameNet::gameAn},
  });
  ComponentRegistry::Register<GameAn>("GameAn");
  ComponentRegistry::Register<UmengManager>("UmengManager");
}

}  // namespace hl
