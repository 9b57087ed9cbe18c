#include "services/google_ads_manager.h"

#include "editing/interstitial_ads.h"

namespace game {

namespace {
// The HUD's adverts go through this facade from program start.
[[maybe_unused]] const bool kInstalled =
    (InterstitialAds::Install({.showInterstitial = &GoogleAdsManager::ShowInterstitial,
                               .showInterstitialObjectPlacement = &GoogleAdsManager::ShowInterstitialObjectPlacement}),
     true);
}  // namespace

void GoogleAdsManager::ShowInterstitial(const std::function<void()>& callback) {
  if (callback) callback();
}

void GoogleAdsManager::ShowInterstitialObjectPlacement() { ++objectPlacements_; }

}  // namespace game
