/*
 * Opens the coins panel when the top-left panel raises its event. The component listens from Awake
 * to OnDestroy and publishes itself through Current.
 */
#include "services/coins_market.h"

#include "editing/top_left_panel.h"
#include "platform/serial/type_registry.h"

namespace game {

void CoinsMarket::OpenPanel() {
  if (GameObject* g = content.Get()) g->SetActive(true);
  open_ = true;
}

void CoinsMarket::Awake() {
  Current = this;
  TopLeftPanel::OnOpenCoinsPanel.Add(this, &CoinsMarket::OpenPanel);
}

void CoinsMarket::OnDestroy() {
  TopLeftPanel::OnOpenCoinsPanel.Remove(this, &CoinsMarket::OpenPanel);
  // Another instance may have taken Current in its own Awake, and that one must stay reachable.
  if (Current == this) Current = nullptr;
}

ENGINE_REGISTER_COMPONENT(CoinsMarket);

}  // namespace game
