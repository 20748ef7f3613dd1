#pragma once
// JavaBridge: the classes JavaObject and JavaClass can reach. On the phone they are the Android
// runtime's; on the desktop they are in-process stand-ins registered here by name. Built in:
//   kAndroidPlayerClass  static "currentActivity" -> the activity
//   the activity         "getSystemService"("vibrator") -> the vibrator service
//   the vibrator         "hasVibrator"(), "cancel"(), "vibrate"(long), "vibrate"(long[], int),
//                        forwarded to Vibrator::Device()
// Other modules add their own (the native-splash plug-in, for one) with RegisterClass.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java_value.h"

namespace hl {

// Our engine's Android player class (the activity host of the Android build); its static
// "currentActivity" is the running activity.
inline constexpr std::string_view kAndroidPlayerClass = "com.hazardlane.engine.GamePlayer";
inline constexpr std::string_view kAndroidActivityClass = "android.app.Activity";
inline constexpr std::string_view kAndroidVibratorClass = "android.os.Vibrator";

// One object behind a JavaObject.
class JavaInstance {
 public:
  virtual ~JavaInstance() = default;
  // The result of `method(args)` (monostate from a void method), or nullopt when the class has
  // no method of that name taking these argument types.
  virtual std::optional<JavaValue> Call(std::string_view method, const JavaArgs& args) = 0;
  virtual std::optional<JavaValue> Get(std::string_view /*field*/) { return std::nullopt; }
};

// A class: its constructors and statics. Every answer defaults to "no such member".
class JavaClassStandIn {
 public:
  virtual ~JavaClassStandIn() = default;
  // A new instance, or null when no constructor takes these argument types.
  virtual std::shared_ptr<JavaInstance> Construct(const JavaArgs& /*args*/) { return nullptr; }
  virtual std::optional<JavaValue> CallStatic(std::string_view /*method*/, const JavaArgs& /*args*/) {
    return std::nullopt;
  }
  virtual std::optional<JavaValue> GetStatic(std::string_view /*field*/) { return std::nullopt; }
};

class JavaBridge {
 public:
  using Constructor = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;

  // Registers (or replaces) the stand-in of `className`.
  static void RegisterClass(std::string className, std::shared_ptr<JavaClassStandIn> standIn);
  // A class with constructors only: `construct` returns null for argument types it does not take.
  static void RegisterClass(std::string className, Constructor construct);
  static void UnregisterClass(std::string_view className);
  static JavaClassStandIn* FindClass(std::string_view className);

  // A development line, written once per distinct text (a call made every frame does not flood).
  static void LogOnce(const std::string& line);

  // Tests: only the built-in classes again, and every line may be logged once more.
  static void Reset();
  // Installs a set of classes now and again after every Reset (the runtime's own classes).
  static void RegisterBuiltIns(void (*install)());
};

}  // namespace hl
