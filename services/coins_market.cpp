#include "services/coins_market.h"

#include "platform/serial/type_registry.h"

namespace game {

void CoinsMarket::OpenPanel() {
  if (GameObject* g = content.Get()) g->SetActive(true);
  open_ = true;
}

void CoinsMarket::Awake() { Current = this; }

void CoinsMarket::OnDestroy() {
  if (Current == this) Current = nullptr;
}

ENGINE_REGISTER_COMPONENT(CoinsMarket);

}  // namespace game
