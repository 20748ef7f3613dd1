/*
 * Builds simulated native ads and delivers them through a loader. LoadAd draws the network's
 * answer, creates the ad at once if it is filled, and queues a callback that hands it over by
 * shared pointer, so the ad can outlive its loader. The app then registers the scene objects that
 * show each asset, and a click counts only when its object is found among those registrations.
 */
#include "sdk/admob/native_ad.h"

#include <algorithm>

#include "sdk/admob/network.h"

namespace hl::sdk::admob {
namespace {

// A plain test picture: a two-colour diagonal gradient inside a dark border.
NativeAdTexturePtr MakeTexture(int width, int height, uint32_t from, uint32_t to) {
  auto t = std::make_shared<NativeAdTexture>();
  t->width = width;
  t->height = height;
  t->rgba.resize(static_cast<size_t>(width) * height * 4);
  // A sixteenth of the shorter side, at least one pixel: 8 for 128 x 128, 2 for 40 x 40, 11 for
  // 320 x 180.
  const int border = std::max(1, std::min(width, height) / 16);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &t->rgba[(static_cast<size_t>(y) * width + x) * 4];
      const bool edge = x < border || y < border || x >= width - border || y >= height - border;
      // Runs from 0 at the top left to 1 at the bottom right; the lower bound of 1 avoids dividing
      // by zero for a single pixel.
      const float k = static_cast<float>(x + y) / static_cast<float>(std::max(1, width + height - 2));
      for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue. Red going from 0x10 to 0xEF is 16 + 223
        // * 0.5 = 127.5 halfway, stored as 127.
        const int shift = 16 - 8 * c;
        const float a = static_cast<float>((from >> shift) & 0xFF), b = static_cast<float>((to >> shift) & 0xFF);
        p[c] = edge ? 32 : static_cast<uint8_t>(a + (b - a) * k);
      }
      p[3] = 255;
    }
  return t;
}

}  // namespace

UnifiedNativeAd::UnifiedNativeAd(uint64_t serial) {
  headline_ = "Test Ad: Simulated Native Ad #" + std::to_string(serial);
  body_ = "A test native ad from the simulated network.";
  callToAction_ = "Install";
  advertiser_ = "Test Advertiser";
  store_ = "Google Play";
  price_ = "Free";
  starRating_ = 4.5;
  // The hue turns with each ad so consecutive ads look different.
  static const uint32_t kColours[] = {0x3B82F6, 0x10B981, 0xF59E0B, 0xEF4444, 0x8B5CF6};
  // An offset of 2 in a table of 5 never lands on the same entry, so the gradient always has two
  // colours. Serial 4 takes entries 4 and 1.
  const uint32_t a = kColours[serial % 5], b = kColours[(serial + 2) % 5];
  icon_ = MakeTexture(128, 128, a, b);
  adChoices_ = MakeTexture(40, 40, 0xFFFFFF, 0x9CA3AF);
  images_.push_back(MakeTexture(320, 180, b, a));
}

// A null object leaves the earlier registration in place. Otherwise the asset's old entry goes
// first, so each asset handled here has at most one object, though one object may stand for
// several assets.
bool UnifiedNativeAd::Register(NativeAsset asset, GameObject* object) {
  if (!object) return false;
  std::erase_if(registrations_, [&](const Registration& r) { return r.asset == asset; });
  registrations_.push_back({asset, Ref<GameObject>(object)});
  return true;
}

// The new list replaces the old one as a whole, so an empty list or one of nulls clears the image
// registrations and returns 0.
size_t UnifiedNativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& objects) {
  std::erase_if(registrations_, [](const Registration& r) { return r.asset == NativeAsset::Image; });
  size_t count = 0;
  for (GameObject* o : objects)
    if (o) {
      registrations_.push_back({NativeAsset::Image, Ref<GameObject>(o)});
      ++count;
    }
  return count;
}

// The first match in the list wins. An object registered as Headline and then Body reports
// Headline; registering Headline again moves it to the back, and Body is reported.
std::optional<NativeAsset> UnifiedNativeAd::RegisteredAssetOf(const GameObject* object) const {
  if (!object) return std::nullopt;
  for (const Registration& r : registrations_)
    if (r.object.get() == object) return r.asset;
  return std::nullopt;
}

bool UnifiedNativeAd::RecordClick(const GameObject* object) {
  if (!RegisteredAssetOf(object)) return false;
  ++clicks_;
  return true;
}

// There is no generation counter here: loads do not cancel each other, so two LoadAd calls can
// deliver two ads.
struct AdLoader::Impl : internal::CallbackTarget {
  AdLoader* owner = nullptr;
  std::string adUnitId;
  bool unified = false;
  bool destroyed = false;
  Event<AdLoader*, const UnifiedNativeAdEventArgs&> onUnifiedNativeAdLoaded;
  Event<AdLoader*, const AdFailedToLoadEventArgs&> onAdFailedToLoad;
};

namespace {
// Shared by all loaders and raised only for a filled load, so the first ad is number 1 and a
// no-fill leaves no gap.
uint64_t nextNativeSerial = 0;

using internal::PostClientCallback;
}  // namespace

std::unique_ptr<AdLoader> AdLoader::Builder::Build() const { return std::make_unique<AdLoader>(adUnitId_, unified_); }

AdLoader::AdLoader(std::string adUnitId, bool unified)
    : impl_(std::make_shared<Impl>()),
      OnUnifiedNativeAdLoaded(impl_->onUnifiedNativeAdLoaded),
      OnAdFailedToLoad(impl_->onAdFailedToLoad) {
  impl_->owner = this;
  impl_->adUnitId = std::move(adUnitId);
  impl_->unified = unified;
}

// Queued callbacks test destroyed before raising, so none of them reaches a handler with the null
// owner.
AdLoader::~AdLoader() {
  impl_->destroyed = true;
  impl_->owner = nullptr;
}

void AdLoader::LoadAd(const AdRequest& /*request*/) {
  // Tested before DrawLoad, so a refused load uses up no random numbers and later draws stay the
  // same. The error is still posted, and arrives on a later tick.
  if (!impl_->unified) {
    PostClientCallback(impl_, 0, [](Impl& l) {
      l.onAdFailedToLoad.Invoke(l.owner, AdFailedToLoadEventArgs{{kErrorInvalidRequest, "No ad type requested."}});
    });
    return;
  }
  auto draw = internal::Network::Get().DrawLoad();
  if (!draw.answers) return;
  // Made now, so a duplicated callback hands over the same ad.
  std::shared_ptr<UnifiedNativeAd> ad = draw.filled ? std::make_shared<UnifiedNativeAd>(++nextNativeSerial) : nullptr;
  PostClientCallback(impl_, draw.latency, [ad](Impl& l) {
    if (!ad) {
      l.onAdFailedToLoad.Invoke(l.owner, AdFailedToLoadEventArgs{{kErrorNoFill, "No fill."}});
      return;
    }
    l.onUnifiedNativeAdLoaded.Invoke(l.owner, UnifiedNativeAdEventArgs{ad});
  });
}

const std::string& AdLoader::adUnitId() const { return impl_->adUnitId; }

}  // namespace hl::sdk::admob
