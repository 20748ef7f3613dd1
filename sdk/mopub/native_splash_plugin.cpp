/*
 * Serves the splash plug-in's Java calls by loading through the simulated network and showing
 * through the ad overlay. Call matches the method name and argument types, then hands over to
 * Request, Show or Destroy, which share one SplashState. Outcomes travel back as PluginMessages,
 * not return values, so a caller learns of a load from a message or by polling isReady.
 */
#include "sdk/mopub/native_splash_plugin.h"

#include "engine/platform/java_bridge.h"
#include "engine/platform/plugin_messages.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/network.h"

namespace hl::sdk::mopub {
namespace {

using admob::internal::CallbackTarget;
using admob::internal::Network;

// The plug-in object's state, watched by the network's queue so a destroyed splash hears nothing.
struct SplashState : CallbackTarget {
  std::string unitId;
  bool loading = false;
  bool loaded = false;
  // Number of the latest request, by which an answer can tell whether it is outdated.
  uint64_t generation = 0;
  // Overlay id of the splash on screen, 0 when there is none.
  uint64_t creative = 0;
};

void Answer(const std::string& event, const std::string& unitId) {
  PluginMessages::Send(std::string(kNativeSplashReceiver), event, unitId);
}

class NativeSplashInstance final : public JavaInstance {
 public:
  explicit NativeSplashInstance(std::string unitId) { state_->unitId = std::move(unitId); }
  ~NativeSplashInstance() override { Destroy(); }

  // Gives nullopt when no method matches, which stays distinct from the empty JavaValue of a void
  // method.
  std::optional<JavaValue> Call(std::string_view method, const JavaArgs& args) override {
    if (method == "request" && JavaArgsAre<std::string, std::string>(args)) {
      Request();
      return JavaValue();
    }
    if (method == "show" && args.empty()) {
      Show();
      return JavaValue();
    }
    if (method == "isReady" && args.empty()) return JavaValue(state_ && state_->loaded);
    if (method == "destroy" && args.empty()) {
      Destroy();
      return JavaValue();
    }
    return std::nullopt;
  }

 private:
  void Request() {
    // While a splash is on screen a new request is ignored, without any message.
    if (!state_ || state_->creative) return;
    state_->loading = true;
    // A splash that was loaded but not yet shown is given up by the new request.
    state_->loaded = false;
    const uint64_t generation = ++state_->generation;
    auto draw = Network::Get().DrawLoad();
    if (!draw.answers) return;  // never-answer: the plug-in stays silent
    std::weak_ptr<SplashState> weak = state_;
    const bool filled = draw.filled;
    Network::Get().PostCallback(state_, draw.latency, [weak, generation, filled] {
      auto s = weak.lock();
      if (!s) return;
      // If request 2 starts while request 1 is pending, answer 1 finds generation 2 and leaves the
      // flags alone. A duplicated answer finds loading already false, so it cannot make a shown
      // splash ready again. The message is sent in both cases.
      if (s->generation == generation && s->loading) {
        s->loading = false;
        s->loaded = filled;
      }
      Answer(filled ? "OnNativeSplashLoaded" : "OnNativeSplashFailed", s->unitId);
    });
  }

  void Show() {
    if (!state_ || !state_->loaded || state_->creative) return;
    // One load allows one show; the next needs a new request.
    state_->loaded = false;
    admob::ShownCreative creative;
    creative.kind = admob::CreativeKind::Interstitial;
    creative.adUnitId = state_->unitId;
    creative.headline = "Native splash";
    creative.closeButtonVisible = true;
    std::weak_ptr<SplashState> weak = state_;
    admob::AdOverlay::Hooks hooks;
    hooks.onClose = [weak] {
      if (auto s = weak.lock()) {
        // Zeroed so that Request and Show are accepted again.
        s->creative = 0;
        Answer("OnNativeSplashClosed", s->unitId);
      }
    };
    hooks.onClick = [weak] {
      if (auto s = weak.lock()) Answer("OnNativeSplashClicked", s->unitId);
    };
    state_->creative = admob::AdOverlay::Main().Add(std::move(creative), std::move(hooks));
    Answer("OnNativeSplashImpression", state_->unitId);
  }

  void Destroy() {
    // The state is gone after the first call, and later calls on the object find it null and do
    // nothing.
    if (!state_) return;
    if (state_->creative) admob::AdOverlay::Main().Remove(state_->creative);
    state_.reset();  // pending answers hold it weakly: they are dropped
  }

  std::shared_ptr<SplashState> state_ = std::make_shared<SplashState>();
};

}  // namespace

void RegisterNativeSplashPlugin() {
  JavaBridge::RegisterClass(std::string(kNativeSplashPluginClass), [](const JavaArgs& args) -> std::shared_ptr<JavaInstance> {
    if (!JavaArgsAre<std::string>(args)) return nullptr;
    return std::make_shared<NativeSplashInstance>(std::get<std::string>(args[0]));
  });
}

}  // namespace hl::sdk::mopub
