#pragma once
// The Facebook app-events client. Init finishes a few frames after it is asked (in
// TickClients) and then runs its completion callbacks; until it has finished, app activations
// and app events are dropped, as the real client drops them. What it receives after that is
// written to the analytics log (client "facebook").
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/log/analytics_log.h"

namespace hl::sdk::facebook {

struct ClientSettings {
  std::string appId = "123456789012345";  // the client's own configuration, 15 digits
  int initFrames = 3;                      // ticks from Init to its completion
  bool initFails = false;                  // completion runs but leaves the client uninitialised
};

class FB {
 public:
  static bool IsInitialized();
  // Asks for initialisation; `onInitComplete` runs when it has finished (successfully or
  // not). Asking again while it is under way adds the callback; asking once initialised
  // runs the callback at the next tick.
  static void Init(std::function<void()> onInitComplete = {});
  static void ActivateApp();
  static void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum = std::nullopt,
                          const Parameters& parameters = {});

  static void SetClientSettings(const ClientSettings& settings);
  static const ClientSettings& GetClientSettings();
  // Activations and events dropped because the client was not initialised.
  static int DroppedCount();

  static void Tick();   // called by TickClients
  static void Reset();  // tests
};

}  // namespace hl::sdk::facebook
