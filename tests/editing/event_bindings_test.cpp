// Template event bindings: an action name resolves through the table of the classes on the object;
// an unknown event or action is skipped.
#include "editing/event_bindings.h"
#include "editing/selectable_item.h"
#include "tests/support/engine_fixture.h"
#include "weapons/gunshot_weapon.h"

namespace game::test {
namespace {

// Puts a gun and a selectable item on one object, gives the item a single event binding and raises
// four item events in turn. The gun replaces Fire with a counter, so the count and the auto-aim
// flag show which action was reached, and how often.
class CountingGun : public GunshotWeapon {
 public:
  int fired = 0;
  void Fire() override { ++fired; }
};

struct BindingCase {
  const char* name;
  EventBinding binding;
  int fired;
  bool aiming;
};

class Bindings : public EngineTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(Bindings, ResolveOnceThroughTheClassTable) {
  auto* g = new GameObject("gun");
  auto* gun = g->AddComponent<CountingGun>();
  auto* item = g->AddComponent<SelectableItem>();
  // Set before the first frame, so the binding is there when the item starts.
  item->bindings = {GetParam().binding};
  Frames(1);
  // All four events are raised in every case, so a binding that answers the wrong event shows up
  // too. With "OnPressActive" bound to "Fire", Active adds one and the other three add nothing,
  // giving exactly 1.
  item->Active();
  item->AutoAttack();
  item->Pick();
  item->Drop();
  EXPECT_EQ(gun->fired, GetParam().fired);
  EXPECT_EQ(gun->isAutoAiming, GetParam().aiming);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bindings,
                         ::testing::Values(BindingCase{"ActiveFires", {"OnPressActive", "Fire"}, 1, false},
                                           BindingCase{"AutoAttackAims", {"OnPressAutoAttack", "AutoAim"}, 0, true},
                                           BindingCase{
                                               "ACharactersActionOnAGunIsSkipped", {"OnPressPick", "Take"}, 0, false},
                                           BindingCase{"UnknownEventIsSkipped", {"OnPressNothing", "Fire"}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
