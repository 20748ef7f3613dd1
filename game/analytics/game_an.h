#pragma once
// GameAn: the analytics wrapper under the app root. On creation it starts the Umeng client
// (key, channel, logging off, profile "1111") and the Facebook app-events client; on every
// return to the app it does the Facebook start again (an app activation once initialised).
//
// LogEvent is the game's one analytics call. Events reach Facebook app events only once that
// client has finished initialising; earlier ones are dropped, nothing is queued.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "sdk/log/analytics_log.h"

namespace hl {

class GameAn : public Behaviour<GameAn> {
 public:
  // Value 1.0, no parameters.
  static void LogEvent(std::string_view eventID);
  static void LogEvent(std::string_view logEvent, std::optional<float> valueToSum,
                       const sdk::Parameters& parameters = {});

  void InitUmeng();
  void InitFaceBook();

  // "Android", "IOS" or "Unknown": the platform this build runs on.
  static std::string_view UmengChannel();
  static constexpr std::string_view kUmengUserId = "1111";

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace hl
