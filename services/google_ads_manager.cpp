#include "services/google_ads_manager.h"

namespace game {

void GoogleAdsManager::ShowInterstitial(const std::function<void()>& callback) {
  if (callback) callback();
}

void GoogleAdsManager::ShowInterstitialObjectPlacement() { ++objectPlacements_; }

}  // namespace game
