#pragma once
// The native ad loader and the unified native ad it delivers. The game lays the ad out itself
// from the asset getters, then registers the objects that show each asset so the client can
// track clicks on them.
//
//   auto loader = AdLoader::Builder(unitId).ForUnifiedNativeAd().Build();
//   loader->OnUnifiedNativeAdLoaded.Add(this, &View::HandleLoaded);
//   loader->LoadAd(AdRequest::Builder().Build());
//
// Callbacks arrive on the main thread from TickClients; none after the loader is destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/game_object.h"
#include "sdk/admob/ad_request.h"
#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

// An image asset: RGBA8 pixels, rows from the top.
struct NativeAdTexture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
using NativeAdTexturePtr = std::shared_ptr<const NativeAdTexture>;

// Which asset a registered object shows.
enum class NativeAsset { Headline, Body, CallToAction, Icon, AdChoicesLogo, Image, Advertiser, Store, Price };

class UnifiedNativeAd {
 public:
  explicit UnifiedNativeAd(uint64_t serial);

  std::string GetHeadlineText() const { return headline_; }
  std::string GetBodyText() const { return body_; }
  std::string GetCallToActionText() const { return callToAction_; }
  std::string GetAdvertiserText() const { return advertiser_; }
  std::string GetStore() const { return store_; }
  std::string GetPrice() const { return price_; }
  double GetStarRating() const { return starRating_; }
  NativeAdTexturePtr GetIconTexture() const { return icon_; }
  NativeAdTexturePtr GetAdChoicesLogoTexture() const { return adChoices_; }
  std::vector<NativeAdTexturePtr> GetImageTextures() const { return images_; }

  // Each returns false for a null object. Registering again moves the asset to the new object.
  bool RegisterHeadlineTextGameObject(GameObject* object) { return Register(NativeAsset::Headline, object); }
  bool RegisterBodyTextGameObject(GameObject* object) { return Register(NativeAsset::Body, object); }
  bool RegisterCallToActionGameObject(GameObject* object) { return Register(NativeAsset::CallToAction, object); }
  bool RegisterIconImageGameObject(GameObject* object) { return Register(NativeAsset::Icon, object); }
  bool RegisterAdChoicesLogoGameObject(GameObject* object) { return Register(NativeAsset::AdChoicesLogo, object); }
  bool RegisterAdvertiserTextGameObject(GameObject* object) { return Register(NativeAsset::Advertiser, object); }
  bool RegisterStoreGameObject(GameObject* object) { return Register(NativeAsset::Store, object); }
  bool RegisterPriceGameObject(GameObject* object) { return Register(NativeAsset::Price, object); }
  // Returns how many of the objects were registered (null ones are skipped).
  size_t RegisterImageGameObjects(const std::vector<GameObject*>& objects);

  // The asset a live registered object shows, if any.
  std::optional<NativeAsset> RegisteredAssetOf(const GameObject* object) const;
  // A press on an object of the layout; counted as a click when the object is registered.
  bool RecordClick(const GameObject* object);
  int clickCount() const { return clicks_; }

 private:
  struct Registration {
    NativeAsset asset;
    Ref<GameObject> object;
  };
  bool Register(NativeAsset asset, GameObject* object);

  std::string headline_, body_, callToAction_, advertiser_, store_, price_;
  double starRating_ = 0;
  NativeAdTexturePtr icon_, adChoices_;
  std::vector<NativeAdTexturePtr> images_;
  std::vector<Registration> registrations_;
  int clicks_ = 0;
};

struct UnifiedNativeAdEventArgs {
  std::shared_ptr<UnifiedNativeAd> nativeAd;
};

class AdLoader {
 public:
  struct Impl;  // the client's own state, shared with its pending callbacks

  class Builder {
   public:
    explicit Builder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    Builder& ForUnifiedNativeAd() {
      unified_ = true;
      return *this;
    }
    std::unique_ptr<AdLoader> Build() const;

   private:
    std::string adUnitId_;
    bool unified_ = false;
  };

 private:
  std::shared_ptr<Impl> impl_;  // first: the events below live in it

 public:
  AdLoader(std::string adUnitId, bool unified);
  ~AdLoader();
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  // A loader asked for no ad type fails every load with an invalid-request error.
  void LoadAd(const AdRequest& request);
  const std::string& adUnitId() const;

  Event<AdLoader*, const UnifiedNativeAdEventArgs&>& OnUnifiedNativeAdLoaded;
  Event<AdLoader*, const AdFailedToLoadEventArgs&>& OnAdFailedToLoad;
};

}  // namespace hl::sdk::admob
