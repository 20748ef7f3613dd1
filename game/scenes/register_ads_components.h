#pragma once
// Registers GameAd with the component registry, so scene files can name it:
//   { "type": "GameAd", "isAutoLoadAll": false }
namespace hl {

void RegisterAdsComponents();

}  // namespace hl
