// Player: the root follows the body. The segments are the root's children and move by physics while the
// root itself has no body; left alone it would stay where the character was dropped. Everything that
// reads an object's position (box selection, the scale handle, duplicates, the camera) and everything
// that mirrors or scales about it (flip, resize) then acts where the character really is.
#include "characters/balance_hip.h"
#include "characters/player.h"

namespace game {

namespace {
// Drift of the body from the root (world units) that is left alone; a standing body keeps still.
constexpr float kRootSlack = 0.01f;
}  // namespace

BalanceHip* Player::BodyCentre() const {
  auto attached = [this](const Ref<BalanceHip>& hip) {
    return hip && !hip->isDismembered && hip->transform()->parent() == transform();
  };
  if (attached(bodyLow)) return bodyLow.Get();
  for (const Ref<BalanceHip>& hip : hips)
    if (attached(hip)) return hip.Get();
  return nullptr;
}

void Player::KeepRootOnBody() {
  // A seat or a vehicle places the character itself.
  if (InVehicle) return;
  const BalanceHip* centre = BodyCentre();
  if (!centre) return;
  Vec3 body = centre->transform()->position();
  Transform* root = transform();
  Vec3 at = root->position();
  Vec2 drift{body.x - at.x, body.y - at.y};
  if (drift.SqrMagnitude() <= kRootSlack * kRootSlack) return;
  // Move the root onto the body and put every child back where it is in the world.
  const std::vector<Transform*>& children = root->children();
  childPositions_.clear();
  for (const Transform* child : children) childPositions_.push_back(child->position());
  root->SetPosition({body.x, body.y, at.z});
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetPosition(childPositions_[i]);
}

}  // namespace game
