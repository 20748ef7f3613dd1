#pragma once
// AdElement: one ad unit as the mediation core sees it, and the base of each network's
// adapters. The core (GameAd) owns the elements, sets their fields and drives their state;
// an adapter only loads and presents, and reports back through the protected hooks.
#include <string>

#include "engine/events/event.h"
#include "game/config/ad_type.h"

namespace hl {

class AdElement {
 public:
  AdElement() = default;
  virtual ~AdElement() = default;
  AdElement(const AdElement&) = delete;
  AdElement& operator=(const AdElement&) = delete;

  Event<AdElement*> EventLoaded;        // an ad has loaded
  Event<AdElement*> EventImpression;    // the ad is displayed (the client reports it opened)
  Event<AdElement*> EventClose;         // a displayed ad closed, or failed to show
  Event<AdElement*> EventRewardSucess;  // the player earned the reward

  std::string id;                     // the unit id
  AdState state = AdState::None;
  bool isVisible = false;             // a caller wants this unit on screen
  float startTime = 0;                // game time at which the current load began
  AdType adType = AdType::Unknown;
  std::string from;                   // placement label of the last ShowAd on this unit

  void Init() { OnInit(); }
  void Req() { OnReq(); }    // start a network load of `id`
  void Show() { OnShow(); }  // present the loaded ad when isVisible (a banner also hides)

 protected:
  virtual void OnInit() {}
  virtual void OnReq() {}
  virtual void OnShow() {}

  // Called by the adapters from their client callbacks.
  void OnLoaded() { EventLoaded.Invoke(this); }
  void OnClose() { EventClose.Invoke(this); }
  void OnRewardSucess() { EventRewardSucess.Invoke(this); }
  void OnEventImpression() { EventImpression.Invoke(this); }
};

}  // namespace hl
