/*
 * Registers GameAd under its scene name with a reader that fills isAutoLoadAll from the scene.
 */
#include "game/ads/register_ads_components.h"

#include "engine/resources/component_registry.h"
#include "game/ads/game_ad.h"

namespace hl {

void RegisterAdsComponents() {
  ComponentRegistry::Register<GameAd>("GameAd", [](GameAd& c, FieldReader& r) { r.Read("isAutoLoadAll", c.isAutoLoadAll); });
}

}  // namespace hl
