#pragma once
// GlobalPanel: the coin counter that is always shown. It counts up (or down) to every new
// total of the profile over one second.
#include <string_view>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace hl {

class GlobalPanel : public Behaviour<GlobalPanel> {
 public:
  static constexpr float CountSeconds = 1.0f;

  Ref<Text> text_Coin;

  // Starts a count from the number shown now to `coin`. Counts already running go on.
  void UpdateCoin(int coin);
  // The number a counter text shows; anything that is not a plain integer reads as 0.
  static int ShownNumber(std::string_view text);

 protected:
  void Awake() override;

 private:
  ScopedSubscription coinChanged_;  // the profile's, from Awake on
};

}  // namespace hl
