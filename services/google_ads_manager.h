// GoogleAdsManager: the advertising facade, installed as the HUD's InterstitialAds. No interstitial is
// shown to the user of this build, so the flows routed through it continue at once.
#pragma once
#include <functional>

#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"

namespace game {

class GoogleAdsManager {
 public:
  // Runs callback at once, before returning; an empty callback does nothing.
  static void ShowInterstitial(const std::function<void()>& callback);
  // Counts one object placement; shows nothing.
  static void ShowInterstitialObjectPlacement();
  static int ObjectPlacements() { return objectPlacements_; }

 private:
  static inline int objectPlacements_ = 0;
  static inline const bool staticsReset_ = ResetOnEngineReset(objectPlacements_);
};

}  // namespace game
