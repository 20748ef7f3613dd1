#pragma once
// Registers GameNet, GameAn and UmengManager with the component registry, so scene files can
// name them:
//   { "type": "GameNet", "gameAd": "GameAd", "gameAn": "GameAn" }
//   { "type": "GameAn" }   { "type": "UmengManager" }
namespace hl {

void RegisterAnalyticsComponents();

}  // namespace hl
