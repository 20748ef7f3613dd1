// The MoPub native-splash bridge: wrapper -> Java bridge -> desktop plug-in -> plug-in messages
// -> the receiver's five static events.
#include <string>
#include <vector>

#include "game/ads/splash/zozo_vurazo_mopub.h"
#include "game/ads/splash/zozo_vurazo_mopub_native_splash.h"
#include "sdk/admob/ad_overlay.h"
#include "tests/game/ads/ads_fixture.h"

namespace hl::test {
namespace {

constexpr const char* kUnit = "0ac59b0996d947309c33f59d6676399f";

class NativeSplashBridgeTest : public AdsTest {
 protected:
  NativeSplashBridgeTest() {
    // The last test looks this object up by its name to switch it off.
    GameObject* receiver = GameObject::Create("ZozoVurazoMopub");
    receiver->AddComponent<ZozoVurazoMopub>();
    Listen(ZozoVurazoMopub::OnNativeSplashLoadedEvent, "loaded");
    Listen(ZozoVurazoMopub::OnNativeSplashFailedEvent, "failed");
    Listen(ZozoVurazoMopub::OnNativeSplashImpressionEvent, "impression");
    Listen(ZozoVurazoMopub::OnNativeSplashClickedEvent, "clicked");
    Listen(ZozoVurazoMopub::OnNativeSplashClosedEvent, "closed");
  }
  ~NativeSplashBridgeTest() override {
    // The events are static and outlive the fixture, while the handlers hold its this pointer; one
    // left behind would write into a destroyed list.
    for (auto& [event, token] : tokens_) event->Remove(token);
  }
  void Listen(Event<const std::string&>& event, std::string name) {
    tokens_.push_back({&event, event.Add([this, name](const std::string& unit) { heard.push_back(name + ":" + unit); })});
  }
  std::vector<std::string> heard;

 private:
  std::vector<std::pair<Event<const std::string&>*, uint64_t>> tokens_;
};

TEST_F(NativeSplashBridgeTest, RequestShowAndCloseReachTheEventsInOrder) {
  // With autoClose off, the ad stays up until the tap further down ends it.
  UseNetwork("fill=1,latency=0.5", /*autoClose=*/false);
  ZozoVurazoMoPubNativeSplash splash(kUnit);
  splash.Request();
  EXPECT_FALSE(splash.IsReady());
  // This is 0.1 s more than the latency, so the answer has arrived.
  frames.Seconds(0.6f);
  ASSERT_EQ(heard, (std::vector<std::string>{std::string("loaded:") + kUnit}));
  EXPECT_TRUE(splash.IsReady());

  splash.Show();
  // Showing uses up the loaded ad, so ready turns false while it is still on screen.
  EXPECT_FALSE(splash.IsReady());
  ASSERT_TRUE(sdk::admob::AdOverlay::Main().HasFullScreen());
  // A tap on the close button ends it, as a player would.
  auto close = sdk::admob::AdOverlay::CloseButtonRect(1080, 2248);
  frames.Seconds(0.1f);
  // One pixel inside the corner of the rectangle computed for the same 1080 by 2248 screen; with
  // another size here the tap could miss the button.
  sdk::admob::AdOverlay::Main().HandleTap(close.x + 1, close.y + 1, 1080, 2248);
  frames.Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{std::string("loaded:") + kUnit, std::string("impression:") + kUnit,
                                             std::string("closed:") + kUnit}));
  EXPECT_FALSE(sdk::admob::AdOverlay::Main().HasFullScreen());
}

// Each case waits 1 s against a latency of 0.2 s, so an empty list means that no answer came, not
// that it was late. Duplicate callbacks are not filtered: both reach the listeners.
TEST_F(NativeSplashBridgeTest, NetworkSettingsApply) {
  struct Case {
    const char* network;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"fill=0,latency=0.2", {std::string("failed:") + kUnit}},
      {"fill=1,latency=0.2,fault=never-answer", {}},
      {"fill=1,latency=0.2,fault=duplicate-callbacks", {std::string("loaded:") + kUnit, std::string("loaded:") + kUnit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    heard.clear();
    UseNetwork(c.network);
    ZozoVurazoMoPubNativeSplash splash(kUnit);
    splash.Request();
    frames.Seconds(1.0f);
    EXPECT_EQ(heard, c.expected);
    // Ends this case's splash so that nothing from it can land in the next case's list.
    splash.Destroy();
  }
}

TEST_F(NativeSplashBridgeTest, ADestroyedSplashSendsNothingMore) {
  UseNetwork("fill=1,latency=0.5");
  ZozoVurazoMoPubNativeSplash splash(kUnit);
  splash.Request();
  // Called within the 0.5 s latency, with the answer still due; the wait of 1 s goes well beyond
  // it.
  splash.Destroy();
  frames.Seconds(1.0f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(splash.IsReady());
}

TEST_F(NativeSplashBridgeTest, NoReceiverWhileItsObjectIsInactive) {
  UseNetwork("fill=1,latency=0.2");
  // The request is still made, but its answer finds no active object to take it, so no event is
  // raised.
  GameObject::Find("ZozoVurazoMopub")->SetActive(false);
  ZozoVurazoMoPubNativeSplash splash(kUnit);
  splash.Request();
  frames.Seconds(0.5f);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace hl::test
