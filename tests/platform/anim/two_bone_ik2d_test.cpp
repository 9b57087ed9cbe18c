// Two-bone IK: the hand reaches what it can, points at what it cannot, and stays finite on bad input.
#include "platform/anim/two_bone_ik2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/serial/object_tree.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Builds a fresh three-joint chain per test and reads the solved pose back as world positions.
// Each joint is a child of the one before, so turning a bone carries everything beyond it.
// Unsolved, the chain lies straight along x, with the hand at upper + lower.
class TwoBoneIKTest : public EngineTest {
 protected:
  // Body → Upper (at the body's origin) → Lower (upper along local x) → Hand (lower along local x).
  void Build(float upper, float lower, Vec3 bodyScale = {1, 1, 1}) {
    body = new GameObject("Body");
    body->transform()->SetLocalScale(bodyScale);
    Transform* u = Child("Upper", body->transform(), {0, 0, 0});
    Transform* l = Child("Lower", u, {upper, 0, 0});
    Transform* h = Child("Hand", l, {lower, 0, 0});
    targetObject = new GameObject("Target");
    ik = body->AddComponent<TwoBoneIK2D>();
    ik->upperBone = u;
    ik->lowerBone = l;
    ik->effector = h;
    ik->target = targetObject->transform();
  }
  static Transform* Child(const char* name, Transform* parent, Vec3 local) {
    auto* g = new GameObject(name);
    // The false keeps the child's local values rather than its world pose, so the offset set next
    // is measured in the parent's own, possibly mirrored, space.
    g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(local);
    return g->transform();
  }
  Vec2 Root() const { return ik->upperBone->position(); }
  Vec2 Elbow() const { return ik->lowerBone->position(); }
  Vec2 Hand() const { return ik->effector->position(); }

  GameObject* body = nullptr;
  GameObject* targetObject = nullptr;
  TwoBoneIK2D* ik = nullptr;
};

// One solvable or out-of-range target, with the side to which the elbow must bend.
struct ReachCase {
  const char* name;
  float upper, lower;
  Vec2 target;
  bool flip;
  float bodyScaleX;
  float bendSide;  // sign of cross(root→target, root→elbow); 0: straight
};

class Reach : public TwoBoneIKTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, TheHandReachesOrPointsAtTheTarget) {
  const ReachCase& c = GetParam();
  Build(c.upper, c.lower, {c.bodyScaleX, 1, 1});
  ik->flip = c.flip;
  targetObject->transform()->SetPosition(c.target);
  Frames(1);  // solved late in the frame
  Vec2 toTarget = c.target - Root();
  float distance = toTarget.Magnitude();
  // The hand can get no closer to the root than the difference of the bone lengths and no further
  // than their sum. Bones of 1.5 and 0.5 cover 1 to 2, so a target at 0.22 gives 1; bones of 1 and
  // 1 give 2 for a target at 11.2.
  float reach = std::clamp(distance, std::fabs(c.upper - c.lower), c.upper + c.lower);
  EXPECT_NEAR(Vec2::Distance(Root(), Elbow()), c.upper, 1e-4f) << "bones keep their lengths";
  EXPECT_NEAR(Vec2::Distance(Elbow(), Hand()), c.lower, 1e-4f);
  EXPECT_NEAR(Vec2::Distance(Root(), Hand()), reach, 1e-3f);
  EXPECT_LT(Vec2::Angle(Hand() - Root(), toTarget), 0.05f) << "the hand lies toward the target";
  // Exact comparison works here, because clamp returns the distance unchanged when it is in range.
  // Only then can the hand be expected on the target itself.
  if (reach == distance) {
    EXPECT_LT(Vec2::Distance(Hand(), c.target), 1e-3f);
  }
  float cross = Vec2::Cross(toTarget, Elbow() - Root());
  // Multiplying by the expected sign lets one check serve both sides. A stretched or folded chain
  // has its elbow on the line to the target, so the product is near zero instead.
  if (c.bendSide == 0) EXPECT_NEAR(cross, 0, 1e-3f);
  else EXPECT_GT(cross * c.bendSide, 0) << "bends to the chosen side";
}

// The first two cases share a target and differ only in flip, so the elbow must change sides. The
// mirrored body changes the side too, without flip.
INSTANTIATE_TEST_SUITE_P(Targets, Reach,
                         ::testing::Values(ReachCase{"Reachable", 1, 1, {1, 1}, false, 1, 1},
                                           ReachCase{"Flipped", 1, 1, {1, 1}, true, 1, -1},
                                           ReachCase{"BehindAndBelow", 1, 1, {-0.5f, -1.2f}, false, 1, 1},
                                           ReachCase{"UnequalBones", 1.5f, 0.5f, {0.5f, 1.2f}, false, 1, 1},
                                           ReachCase{"MirroredBodyBendsMirrored", 1, 1, {-1, 1}, false, -1, -1},
                                           ReachCase{"TooFarStretches", 1, 1, {10, 5}, false, 1, 0},
                                           ReachCase{"TooCloseFolds", 1.5f, 0.5f, {0.2f, 0.1f}, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoBoneIKTest, DisabledOrIncompleteChainsDoNothing) {
  Build(1, 1);
  targetObject->transform()->SetPosition({0, 1.5f});
  ik->SetEnabled(false);
  Frames(2);
  // (2, 0) is the pose as built, with both bones along x. It can be compared exactly because
  // nothing may have written to the bones.
  EXPECT_EQ(Hand(), Vec2(2, 0));
  ik->SetEnabled(true);
  ik->target = nullptr;
  Frames(1);
  EXPECT_EQ(Hand(), Vec2(2, 0));
}

// A chain or target for which the solver's geometry breaks down, such as a zero length or a
// direction that doesn't exist.
struct DegenerateCase {
  const char* name;
  float upper, lower;
  Vec2 target;
};

class Degenerate : public TwoBoneIKTest, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(Degenerate, StaysFiniteAndKeepsTheBones) {
  const DegenerateCase& c = GetParam();
  Build(c.upper, c.lower);
  targetObject->transform()->SetPosition(c.target);
  // Several frames, so that a bad value stored in one solve would carry into the next.
  Frames(3);
  EXPECT_TRUE(Finite(Elbow()) && Finite(Hand()));
  EXPECT_TRUE(std::isfinite(ik->upperBone->localRotation()) && std::isfinite(ik->lowerBone->localRotation()));
  EXPECT_NEAR(Vec2::Distance(Root(), Elbow()), c.upper, 1e-4f);
  EXPECT_NEAR(Vec2::Distance(Elbow(), Hand()), c.lower, 1e-4f);
  // The direction is checked only where there is one: a NaN target, a chain without length and a
  // target on the root are left out. With one zero bone the rest must still point at the target.
  // Only x is tested for NaN, so a new case with NaN in y alone would need this condition widened.
  if (std::isfinite(c.target.x) && c.upper + c.lower > 0 && c.target != Vec2{}) {
    EXPECT_LT(Vec2::Angle(Hand() - Root(), c.target - Root()), 0.05f);
  }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Inputs, Degenerate,
                         ::testing::Values(DegenerateCase{"TargetOnTheRoot", 1, 1, {0, 0}},
                                           DegenerateCase{"ZeroUpperBone", 0, 1, {0, 3}},
                                           DegenerateCase{"ZeroLowerBone", 1, 0, {-2, 0.5f}},
                                           DegenerateCase{"ZeroLengthChain", 0, 0, {1, 1}},
                                           DegenerateCase{"NaNTarget", 1, 1, {kNaN, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoBoneIKTest, TheChainSurvivesATemplateRoundTrip) {
  Build(1, 1);
  ik->flip = true;
  GameObject* copy = ObjectTree::Read(ObjectTree::Write(body), nullptr);
  ASSERT_NE(copy, nullptr);
  auto* read = copy->GetComponent<TwoBoneIK2D>();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->flip);
  ASSERT_NE(read->upperBone.Get(), nullptr);
  // The references must lead to the copy's own bones. One still naming the original would make the
  // copy move another body.
  EXPECT_EQ(read->upperBone.Get(), copy->transform()->Find("Upper"));
  EXPECT_EQ(read->effector.Get(), copy->transform()->Find("Upper/Lower/Hand"));
  EXPECT_EQ(read->target.Get(), nullptr) << "a target outside the tree is not written as a reference";
}

}  // namespace
}  // namespace engine
