// The bridge to Android runtime objects on the desktop: the vibrator reached the way the phone
// reaches it, Java overloads chosen by argument type, and every miss answered without a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/android_stand_ins.h"
#include "engine/platform/desktop_vibrator.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/java_object.h"

namespace hl {
namespace {

// Drives the bridge the way game code does and checks both the answer and what was logged. A call
// goes by name and argument types from a JavaClass or JavaObject to the instance behind it, and
// vibrator calls end at the current device, normally the desktop one with its counters. The
// fixture gathers each log line in lines_, so a miss can be told from a call that was quietly
// accepted. Bridge, device and log sink are shared by the whole process, so they are reset around
// each test. Later tests swap the device and register a class of their own.
class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAndroidStandIns();  // as the engine's set-up does
    JavaBridge::Reset();
    DesktopVibrator::Instance().Reset();
    Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must go before the fixture does; a later log line
    // would otherwise write into a destroyed vector.
    Log::SetSink(nullptr);
    // A test may have installed a vibrator that was a local of its body and is already destroyed
    // here, so the pointer must not stay behind.
    Vibrator::SetDevice(nullptr);
    JavaBridge::Reset();
    DesktopVibrator::Instance().Reset();
  }
  // The way the game takes the vibrator service: player class -> activity -> system service.
  static JavaObject VibratorService() {
    JavaObject activity = JavaClass(std::string(kAndroidPlayerClass)).GetStatic<JavaObject>("currentActivity");
    return activity.Call<JavaObject>("getSystemService", "vibrator");
  }
  // Matches any part of a line, so an expected text may leave out the class name in front.
  bool Logged(const std::string& part) const {
    for (auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The same process-wide object the service drives, so its counters show what arrived through the
  // bridge.
  DesktopVibrator& desk_ = DesktopVibrator::Instance();
  std::vector<std::string> lines_;
};

TEST_F(JavaBridgeTest, VibratorServiceForwardsEveryCallToTheDevice) {
  JavaObject vibrator = VibratorService();
  ASSERT_FALSE(vibrator.IsNull());
  EXPECT_EQ(vibrator.className(), kAndroidVibratorClass);
  EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));

  // The C++ type picks the overload: int64_t is Java's long and int32_t is int, hence the explicit
  // types.
  vibrator.Call("vibrate", int64_t{30});
  EXPECT_EQ(desk_.CallCount(), 1);
  EXPECT_EQ(desk_.LastMs(), 30);
  vibrator.Call("vibrate", int64_t{50});
  EXPECT_EQ(desk_.LastMs(), 50);
  EXPECT_EQ(desk_.TotalMs(), 80);

  // Pattern form: off 0, on 100, off 50, on 200 -> 300 ms of vibration.
  const std::vector<int64_t> pattern = {0, 100, 50, 200};
  // A whole pattern counts as one call, the third here, and -1 means it does not repeat.
  vibrator.Call("vibrate", pattern, int32_t{-1});
  EXPECT_EQ(desk_.CallCount(), 3);
  EXPECT_EQ(desk_.LastMs(), 300);
  EXPECT_EQ(desk_.LastPattern(), pattern);
  EXPECT_EQ(desk_.LastRepeatIndex(), -1);

  vibrator.Call("cancel");
  EXPECT_EQ(desk_.CancelCount(), 1);
  // The streamed front() is evaluated only when the check fails, and then lines_ has an element to
  // show.
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(JavaBridgeTest, TheSameActivityAndServiceEveryTime) {
  JavaClass player{std::string(kAndroidPlayerClass)};
  EXPECT_TRUE(player.Exists());
  EXPECT_EQ(player.GetStatic<JavaObject>("currentActivity"), player.GetStatic<JavaObject>("currentActivity"));
  EXPECT_EQ(VibratorService(), VibratorService());
}

TEST_F(JavaBridgeTest, WithoutAVibratorNothingVibrates) {
  // The service still exists without a vibrator: valid calls are accepted and dropped with no
  // count and no log line, unlike the misses and refusals tested below.
  desk_.SetHasVibrator(false);
  JavaObject vibrator = VibratorService();
  EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
  vibrator.Call("vibrate", int64_t{30});
  vibrator.Call("vibrate", std::vector<int64_t>{0, 30}, int32_t{-1});
  vibrator.Call("cancel");
  EXPECT_EQ(desk_.CallCount(), 0);
  EXPECT_EQ(desk_.CancelCount(), 0);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(JavaBridgeTest, ArgumentsKeepTheirJavaTypes) {
  JavaObject vibrator = VibratorService();
  // Android has vibrate(long) but no vibrate(int): a plain int literal finds nothing.
  vibrator.Call("vibrate", 30);
  EXPECT_EQ(desk_.CallCount(), 0);
  EXPECT_TRUE(Logged("android.os.Vibrator has no method vibrate(int)"));
  lines_.clear();
  // The pattern's repeat index is an int, not a long.
  vibrator.Call("vibrate", std::vector<int64_t>{0, 30}, int64_t{-1});
  EXPECT_EQ(desk_.CallCount(), 0);
  EXPECT_TRUE(Logged("vibrate(long[], long)"));
}

TEST_F(JavaBridgeTest, MissesAnswerNullOrFalseWithOneLineEach) {
  JavaObject vibrator = VibratorService();
  EXPECT_FALSE(vibrator.Call<bool>("vibrateHarder"));
  EXPECT_FALSE(vibrator.Call<bool>("vibrateHarder"));  // the same miss again: no second line
  EXPECT_TRUE(vibrator.Call<JavaObject>("getParent").IsNull());
  // A missing number reads as 0, as a missing object reads as null and a missing boolean as false.
  EXPECT_EQ(vibrator.Get<int32_t>("amplitude"), 0);

  JavaClass nowhere("com.example.Nowhere");
  EXPECT_FALSE(nowhere.Exists());
  // The class itself is what is missing, so the field, the static call and the constructor share
  // one line in the expected list.
  EXPECT_TRUE(nowhere.GetStatic<JavaObject>("instance").IsNull());
  EXPECT_EQ(nowhere.CallStatic<int64_t>("now"), 0);
  EXPECT_TRUE(JavaObject("com.example.Nowhere", "arg").IsNull());

  JavaObject activity = JavaClass(std::string(kAndroidPlayerClass)).GetStatic<JavaObject>("currentActivity");
  EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "sensor").IsNull());
  EXPECT_TRUE(JavaClass(std::string(kAndroidPlayerClass)).GetStatic<JavaObject>("currentContext").IsNull());

  JavaObject null;
  EXPECT_FALSE(null.Call<bool>("hasVibrator"));
  null.Call("vibrate", int64_t{30});
  EXPECT_EQ(desk_.CallCount(), 0);

  // A result of the wrong type is a miss too.
  EXPECT_EQ(vibrator.Call<int32_t>("hasVibrator"), 0);

  const std::vector<std::string> expected = {
      "android.os.Vibrator has no method vibrateHarder()",
      "android.os.Vibrator has no method getParent()",
      "android.os.Vibrator has no field amplitude",
      "no class com.example.Nowhere on this platform",
      "no system service \"sensor\"",
      "has no static field currentContext",
      "hasVibrator() called on a null object",
      "vibrate(long) called on a null object",
      "android.os.Vibrator.hasVibrator gave boolean, expected int",
  };
  for (auto& e : expected) EXPECT_TRUE(Logged(e)) << e;
  // With nine texts each found and nine lines in all, the repeated misses above added nothing.
  EXPECT_EQ(lines_.size(), expected.size());
}

TEST_F(JavaBridgeTest, BadVibrationsAreRefusedLikeAndroidDoes) {
  JavaObject vibrator = VibratorService();
  struct Case {
    const char* what;
    std::vector<int64_t> pattern;
    int32_t repeat;
  };
  // The types fit the pattern overload in each case, so the refusal comes from the values. {0, 30}
  // has indices 0 and 1, so a repeat of 2 is one past the end; an empty pattern has no index 0
  // either.
  const std::vector<Case> cases = {
      {"negative duration", {0, -30}, -1},
      {"repeat at the end", {0, 30}, 2},
      {"repeat below -1", {0, 30}, -2},
      {"repeat into an empty pattern", {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines_.clear();
    vibrator.Call("vibrate", c.pattern, c.repeat);
    EXPECT_EQ(desk_.CallCount(), 0);
    EXPECT_EQ(lines_.size(), 1u);
  }
  // A single duration must be above zero, although 0 is fine as an entry of a pattern.
  for (int64_t ms : {int64_t{0}, int64_t{-5}}) {
    lines_.clear();
    vibrator.Call("vibrate", ms);
    EXPECT_EQ(desk_.CallCount(), 0);
    EXPECT_EQ(lines_.size(), 1u) << ms;
  }
  vibrator.Call("vibrate", std::vector<int64_t>{0, 30, 20}, int32_t{0});  // valid repeat from the start
  EXPECT_EQ(desk_.CallCount(), 1);
  // Off 0, on 30, off 20: only the on time of one pass counts, even though the pattern repeats.
  EXPECT_EQ(desk_.LastMs(), 30);
}

// A vibrator installed in place of the desktop one receives the service's calls.
class RecordingVibrator final : public Vibrator {
 public:
  bool HasVibrator() const override { return true; }
  void Vibrate(int64_t ms) override { calls.push_back(ms); }
  // Patterns are noted as -1 and cancels as 0, so one list keeps the order of all calls.
  void Vibrate(const std::vector<int64_t>&, int32_t) override { calls.push_back(-1); }
  void Cancel() override { calls.push_back(0); }
  std::vector<int64_t> calls;
};

TEST_F(JavaBridgeTest, TheServiceFollowsTheInstalledDeviceVibrator) {
  RecordingVibrator recorder;
  JavaObject vibrator = VibratorService();  // taken once, before the swap, as the game does
  // The service object was fetched earlier and still reaches the recorder, so the device must be
  // looked up at each call and not kept from the fetch.
  Vibrator::SetDevice(&recorder);
  vibrator.Call("vibrate", int64_t{50});
  vibrator.Call("cancel");
  EXPECT_EQ(recorder.calls, (std::vector<int64_t>{50, 0}));
  EXPECT_EQ(desk_.CallCount(), 0);
}

// A plug-in class registered from outside, shaped like an ad plug-in with a unit id.
class FakePlugin final : public JavaInstance {
 public:
  explicit FakePlugin(std::string unit) : unit(std::move(unit)) {}
  // An empty JavaValue is a void method that ran; nullopt says that no method fits this name and
  // these argument types.
  std::optional<JavaValue> Call(std::string_view method, const JavaArgs& args) override {
    // The types are checked before std::get reads them, since std::get throws on a variant holding
    // another type.
    if (method == "request" && JavaArgsAre<std::string, std::string>(args)) {
      requests.push_back(std::get<std::string>(args[0]) + "|" + std::get<std::string>(args[1]));
      return JavaValue();
    }
    if (method == "isReady" && args.empty()) return JavaValue(!requests.empty());
    return std::nullopt;
  }
  std::string unit;
  std::vector<std::string> requests;
};

TEST_F(JavaBridgeTest, OtherCodeRegistersClassesByName) {
  const std::string name = "com.example.ads.Splash";
  // A second owner of the instance, filled in by the factory, so the test can look behind the
  // JavaObject.
  std::shared_ptr<FakePlugin> made;
  JavaBridge::RegisterClass(name, [&made](const JavaArgs& args) -> std::shared_ptr<JavaInstance> {
    // Returning null here is how a factory says it has no constructor for these arguments.
    if (!JavaArgsAre<std::string>(args)) return nullptr;
    made = std::make_shared<FakePlugin>(std::get<std::string>(args[0]));
    return made;
  });

  JavaObject plugin(name, std::string("0123456789abcdef0123456789abcdef"));
  ASSERT_FALSE(plugin.IsNull());
  EXPECT_EQ(made->unit, "0123456789abcdef0123456789abcdef");
  EXPECT_FALSE(plugin.Call<bool>("isReady"));
  plugin.Call("request", "", "kw");
  EXPECT_TRUE(plugin.Call<bool>("isReady"));
  // The separator keeps the empty first argument visible: "" and "kw" become "|kw".
  EXPECT_EQ(made->requests, (std::vector<std::string>{"|kw"}));
  EXPECT_TRUE(lines_.empty());

  EXPECT_TRUE(JavaObject(name, 42).IsNull());  // no (int) constructor
  EXPECT_TRUE(Logged("com.example.ads.Splash has no constructor (int)"));

  // Only the name goes away. The plugin made earlier keeps its instance and the request stored in
  // it, so isReady stays true.
  JavaBridge::UnregisterClass(name);
  EXPECT_TRUE(JavaObject(name, std::string("x")).IsNull());
  EXPECT_FALSE(plugin.IsNull()) << "an object made before keeps working";
  EXPECT_TRUE(plugin.Call<bool>("isReady"));

  JavaBridge::Reset();
  EXPECT_TRUE(JavaClass(std::string(kAndroidPlayerClass)).Exists()) << "the built-in classes come back";
}

}  // namespace
}  // namespace hl
