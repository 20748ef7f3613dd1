#pragma once
// AdMobFactory: binds the mediation core to the AdMob client. Init initialises the client with
// the app id and reports at once that it is ready (initialisation is synchronous); Create makes
// the adapter for a format.
#include <memory>

#include "game/ads/units/ad_factory.h"
#include "sdk/admob/ad_request.h"

namespace hl {

class AdMobFactory : public AdFactory {
 public:
  void Init() override;
  std::unique_ptr<AdElement> Create(AdType adType) override;

  // A default request from the client's builder, nothing added; every load uses a fresh one.
  static sdk::admob::AdRequest GetAdRequest();
};

}  // namespace hl
