// Physics fields read from data (templates, saved scenes) that the physics engine would assert on are
// refused with a log line before the objects wake; the world then steps normally.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/friction_joint2d.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/serial/object_tree.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {
namespace {

using LoadedFieldsTest = PhysicsTest;

// Two objects are read with values outside their ranges, then checked in three ways: the fields
// hold usable values, the log names each refused field, and the world still steps to a sensible
// result.
TEST_F(LoadedFieldsTest, OutOfRangeValuesKeepTheirDefaultsAndTheWorldSteps) {
  Ground();
  // Opened before the reads, because the refusals are logged while the objects are being read.
  LogCapture log;
  // The range has an upper end too: 1e30 is finite, yet it is refused as a gravity scale. Valid
  // fields such as the name and position still load.
  GameObject* crate = ObjectTree::Read(Json::parse(R"({
    "name": "Crate", "transform": {"position": [0, 3, 0]},
    "components": [
      {"type": "Rigidbody2D", "id": 1, "fields": {"useAutoMass": false, "mass": 0, "drag": -1, "angularDrag": -2,
                                                   "gravityScale": 1e30}},
      {"type": "BoxCollider2D", "fields": {"size": [-1, 2], "density": -3, "sharedMaterial": {"friction": -1}}}
    ]
  })"),
                                       nullptr);
  // Joints pinned to the world, on a body of their own.
  GameObject* pin = ObjectTree::Read(Json::parse(R"({
    "name": "Pin", "transform": {"position": [5, 3, 0]},
    "components": [
      {"type": "Rigidbody2D", "fields": {}},
      {"type": "CircleCollider2D", "fields": {"radius": -1}},
      {"type": "FrictionJoint2D", "fields": {"maxForce": -5, "maxTorque": -1, "breakForce": -1}},
      {"type": "RelativeJoint2D", "fields": {"correctionScale": 2, "maxForce": -1}},
      {"type": "SpringJoint2D", "fields": {"frequency": -1, "dampingRatio": -0.5, "distance": -2}}
    ]
  })"),
                                     nullptr);
  ASSERT_TRUE(crate && pin);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  auto* box = crate->GetComponent<BoxCollider2D>();
  auto* friction = pin->GetComponent<FrictionJoint2D>();
  auto* relative = pin->GetComponent<RelativeJoint2D>();
  auto* spring = pin->GetComponent<SpringJoint2D>();
  // A refused value costs only its field; the component that carried it has to be there all the
  // same.
  ASSERT_TRUE(rb && box && friction && relative && spring);
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_EQ(rb->drag(), 0);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.05f);
  EXPECT_EQ(rb->gravityScale(), 1);
  // Only the x of [-1, 2] is out of range, but the whole size falls back, so the valid 2 is
  // dropped with it.
  EXPECT_EQ(box->size(), (Vec2{1, 1}));
  // From here on most checks ask only for a value in range, so a changed default does not break
  // them.
  EXPECT_GE(box->density(), 0);
  EXPECT_GE(box->sharedMaterial().friction, 0);
  EXPECT_GE(friction->maxForce(), 0);
  EXPECT_GE(friction->maxTorque(), 0);
  EXPECT_TRUE(std::isinf(friction->breakForce())) << "unbreakable by default";
  // This field is bounded from above: the data asked for 2.
  EXPECT_LE(relative->correctionScale(), 1);
  EXPECT_GE(relative->maxForce(), 0);
  EXPECT_GE(spring->frequency(), 0);
  EXPECT_GE(spring->dampingRatio(), 0);
  EXPECT_GE(spring->distance(), 0);
  EXPECT_GE(pin->GetComponent<CircleCollider2D>()->radius(), 0);
  // The quotes belong to the match: without them "drag" could be found inside another field's
  // name. Two joints carry a bad maxForce, and one line naming it is enough here.
  for (const char* field :
       {"mass", "drag", "angularDrag", "gravityScale", "size", "density", "friction", "maxForce", "maxTorque",
        "breakForce", "correctionScale", "frequency", "dampingRatio", "distance", "radius"})
    EXPECT_TRUE(log.Contains("'" + std::string(field) + "'")) << field;

  Steps(100);
  const Vec3 p = crate->transform()->position();
  // Checked first, as a NaN position would make the comparisons below fail with a misleading
  // message.
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_LT(p.y, 3) << "it fell under normal gravity";
  // The ground's top is at 0 and the crate is 1 high, so it should settle with its centre near
  // 0.5, well within the 2 s.
  EXPECT_GT(p.y, -1) << "and landed on the ground";
}

}  // namespace
}  // namespace engine::test
