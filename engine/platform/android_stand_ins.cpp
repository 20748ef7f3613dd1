/*
 * Serves Java calls on the desktop through a chain of three objects: the player's static field
 * yields the activity, the activity's getSystemService yields the vibrator service, and that
 * service drives Vibrator::Device(). At each step an unmatched name or argument list gives
 * nullopt, while a default JavaValue stands for a void or null result.
 */
#include "engine/platform/android_stand_ins.h"

#include "engine/platform/java_bridge.h"
#include "engine/platform/vibrator.h"

namespace hl {
namespace {

// The vibrator system service, forwarding to the device's Vibrator.
class VibratorService final : public JavaInstance {
 public:
  // Name and argument types must both match.
  std::optional<JavaValue> Call(std::string_view method, const JavaArgs& args) override {
    Vibrator& device = Vibrator::Device();
    if (method == "hasVibrator" && args.empty()) return JavaValue(device.HasVibrator());
    if (method == "cancel" && args.empty()) {
      device.Cancel();
      return JavaValue();
    }
    if (method == "vibrate" && JavaArgsAre<int64_t>(args)) {
      device.Vibrate(std::get<int64_t>(args[0]));
      return JavaValue();
    }
    // The second vibrate overload, told apart from the first only by its argument types: an array
    // of 64-bit values plus a 32-bit integer.
    if (method == "vibrate" && JavaArgsAre<std::vector<int64_t>, int32_t>(args)) {
      device.Vibrate(std::get<std::vector<int64_t>>(args[0]), std::get<int32_t>(args[1]));
      return JavaValue();
    }
    return std::nullopt;
  }
};

class Activity final : public JavaInstance {
 public:
  std::optional<JavaValue> Call(std::string_view method, const JavaArgs& args) override {
    if (method == "getSystemService" && JavaArgsAre<std::string>(args)) {
      const auto& service = std::get<std::string>(args[0]);
      // Each lookup wraps the same vibrator_, so repeated calls reach one service object.
      if (service == "vibrator") return JavaValue(JavaObject::Wrap(std::string(kAndroidVibratorClass), vibrator_));
      // Android answers null for a service it does not offer.
      JavaBridge::LogOnce("java bridge: the desktop activity offers no system service \"" + service + "\"");
      return JavaValue();
    }
    return std::nullopt;
  }

 private:
  std::shared_ptr<VibratorService> vibrator_ = std::make_shared<VibratorService>();
};

class Player final : public JavaClassStandIn {
 public:
  std::optional<JavaValue> GetStatic(std::string_view field) override {
    if (field == "currentActivity") return JavaValue(JavaObject::Wrap(std::string(kAndroidActivityClass), activity_));
    return std::nullopt;
  }

 private:
  std::shared_ptr<Activity> activity_ = std::make_shared<Activity>();
};

}  // namespace

void RegisterAndroidStandIns() {
  // The Player is made inside the callback, so each run of it registers a fresh Player with its
  // own Activity and VibratorService.
  JavaBridge::RegisterBuiltIns([] { JavaBridge::RegisterClass(std::string(kAndroidPlayerClass), std::make_shared<Player>()); });
}

}  // namespace hl
