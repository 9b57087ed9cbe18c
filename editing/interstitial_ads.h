// InterstitialAds: the adverts the HUD asks for. The services' advertising facade installs itself at
// program start; without one, a flow that waits for an advert continues at once.
#pragma once
#include <functional>

#include "foundation/game_namespace.h"

namespace game {

class InterstitialAds {
 public:
  struct Provider {
    void (*showInterstitial)(const std::function<void()>& callback) = nullptr;
    void (*showInterstitialObjectPlacement)() = nullptr;
  };
  // Installed once, before main; not game state, so it outlives the engine's resets.
  static void Install(const Provider& provider) { provider_ = provider; }

  // An interstitial, then callback (at once without a provider; an empty callback does nothing).
  static void ShowInterstitial(const std::function<void()>& callback) {
    if (provider_.showInterstitial) provider_.showInterstitial(callback);
    else if (callback) callback();
  }
  // Counts one object placement towards the placement advert.
  static void ShowInterstitialObjectPlacement() {
    if (provider_.showInterstitialObjectPlacement) provider_.showInterstitialObjectPlacement();
  }

 private:
  static Provider provider_;
};

inline constinit InterstitialAds::Provider InterstitialAds::provider_{};

}  // namespace game
