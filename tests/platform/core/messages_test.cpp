/*
 * Tests delivery of messages by name, to the components of one object with SendMessage and down
 * the hierarchy with BroadcastMessage. Target and Derived declare which method answers which name,
 * and their handlers write to a shared list. Comparing that list shows who was reached, in what
 * order and with what payload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
std::vector<std::string> heard;

struct Hit {
  float damage = 0;
};

class Target : public Behaviour {
  ENGINE_MESSAGES(Target, Behaviour, MessageHandler("Shot", &Target::OnShot), MessageHandler("Ping", &Target::OnPing))
 public:
  std::string id = "t";
  // The cast keeps the log short: "7" instead of "7.000000".
  void OnShot(const Hit& h) { heard.push_back(id + ".Shot " + std::to_string(static_cast<int>(h.damage))); }
  void OnPing() { heard.push_back(id + ".Ping"); }
};

class Derived : public Target {
  // Naming Target as the base lets a message not listed here, such as Ping, reach Target's
  // handler, while Shot is answered by the derived one alone.
  ENGINE_MESSAGES(Derived, Target, MessageHandler("Shot", &Derived::OnShotDerived))
 public:
  void OnShotDerived(Hit& h) { heard.push_back("derived.Shot"); }
};

class Deaf : public Behaviour {};

class MessagesTest : public EngineTest {
 protected:
  void SetUp() override { heard.clear(); }
};
}  // namespace

TEST_F(MessagesTest, ComponentOrderPayloadMatchAndParameterlessHandlers) {
  auto* g = new GameObject("g");
  g->AddComponent<Target>()->id = "a";
  // Sits between the two targets to show that a component without handlers doesn't stop delivery
  // to the next.
  g->AddComponent<Deaf>();
  g->AddComponent<Target>()->id = "b";
  g->SendMessage("Shot", Hit{7});
  g->SendMessage("Shot", 7);     // wrong payload type: skipped
  g->SendMessage("Ping", 3.5f);  // parameterless handler takes any payload
  g->SendMessage("Missing");     // no handler: not an error
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Shot 7", "b.Shot 7", "a.Ping", "b.Ping"}));
}

TEST_F(MessagesTest, DerivedHandlerHidesBaseAndBaseHandlersStillReach) {
  auto* g = new GameObject("g");
  g->AddComponent<Derived>();
  g->SendMessage("Shot", Hit{1});
  g->SendMessage("Ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"derived.Shot", "t.Ping"}));
}

TEST_F(MessagesTest, BroadcastReachesActiveDescendantsOnly) {
  auto* root = new GameObject("root");
  auto* a = new GameObject("a");
  auto* b = new GameObject("b");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(root->transform());
  a->AddComponent<Target>()->id = "a";
  b->AddComponent<Target>()->id = "b";
  b->SetActive(false);
  root->BroadcastMessage("Ping");
  // Goes to root's own components only; there are none that listen, so the list still holds the
  // single Ping from the broadcast.
  root->SendMessage("Ping");
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Ping"}));
}
