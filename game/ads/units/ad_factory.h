#pragma once
// AdFactory: a network's maker of ad elements. Init starts the network's client and must raise
// EventInitDone once the client can take requests; Create makes the adapter for a format.
#include <memory>

#include "engine/events/event.h"
#include "game/ads/units/ad_element.h"

namespace hl {

class AdFactory {
 public:
  virtual ~AdFactory() = default;

  Event<> EventInitDone;

  virtual void Init() {}
  // A new adapter for the format with empty fields; none for a format the network lacks.
  virtual std::unique_ptr<AdElement> Create(AdType /*adType*/) { return nullptr; }

 protected:
  void EmitInitDone() { EventInitDone.Invoke(); }
};

}  // namespace hl
