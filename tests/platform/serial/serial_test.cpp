/*
 * Checks that object trees survive being copied, written as JSON and read back, and that bad
 * template files do limited harm. A Probe component carries the fields under test and lists them
 * in Visit, which is how the serializer reaches them. References are the hard part: those inside
 * the tree must lead to the new objects, while those leading outside are kept by Instantiate and
 * lost in a document. Template files are written under a temporary resource root that lasts for
 * one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/scene.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/object_tree.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// The value 1 is unused, so the numbers are not simply positions in the list.
enum class Mood { Calm = 0, Angry = 2 };

struct Stats {
  int hits = 0;
  Ref<GameObject> lastHitter;
  // A nested struct is visited through its own Visit, so its fields form an object of their own
  // under "stats" in the document.
  template <class V> void Visit(V& v) {
    v("hits", hits);
    v("lastHitter", lastHitter);
  }
};

// Has one field for each kind of value the tests need: number, text, vector, colour, enum,
// references to an object, a component and a list of transforms, and a nested struct.
class Probe : public Behaviour {
 public:
  float speed = 1;
  std::string label = "none";
  Vec2 offset;
  Color tint;
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Probe> buddy;
  std::vector<Ref<Transform>> points;
  Stats stats;
  int awakeCount = 0;  // not saved
  void Awake() override { ++awakeCount; }
  // A field not passed to v is neither copied nor saved. The names given here are the keys under
  // "fields" in a template, so renaming one makes existing documents miss it.
  template <class V> void Visit(V& v) {
    v("speed", speed);
    v("label", label);
    v("offset", offset);
    v("tint", tint);
    v("mood", mood);
    v("target", target);
    v("buddy", buddy);
    v("points", points);
    v("stats", stats);
  }
};
ENGINE_REGISTER_COMPONENT(Probe);

class SerialTest : public EngineTest {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("serial_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Items");
    // Read before SetRoot replaces it, so that TearDown can restore it.
    previousRoot = Resources::Root();
    Resources::SetRoot(root.string());
  }
  void TearDown() override {
    // Loaded templates are kept by path, so they must go before another test uses the same path
    // with a different file.
    Templates::Clear();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
    EngineTest::TearDown();
  }
  // The file is closed when the statement ends, so it can be loaded at once. The folder must
  // already exist; SetUp makes only Items.
  void WriteFile(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  std::filesystem::path root;
  std::string previousRoot;
};

// A parent with two children; the probe on the parent refers into the tree and outside it.
GameObject* MakeTree(GameObject* outside) {
  auto* parent = new GameObject("Crate");
  auto* a = new GameObject("a");
  auto* b = new GameObject("b");
  // The order of these two calls makes a child 0 and b child 1, and the tests find them by those
  // indexes.
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  auto* p = parent->AddComponent<Probe>();
  auto* q = b->AddComponent<Probe>();
  p->speed = 4.5f;
  p->label = "main";
  p->mood = Mood::Angry;
  p->target = a;
  p->buddy = q;
  // One reference into the tree and one out of it, in the same list, so the two rules are tested
  // side by side.
  p->points = {a->transform(), outside->transform()};
  p->stats = {3, outside};
  return parent;
}

TEST_F(SerialTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  auto* outside = new GameObject("outside");
  GameObject* original = MakeTree(outside);
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Crate(Clone)");
  auto* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->speed, 4.5f);
  EXPECT_EQ(p->mood, Mood::Angry);
  // The original's target was its own child 0; the copy's must be the copy's child 0, not the
  // original's.
  EXPECT_EQ(p->target.Get(), copy->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(p->buddy.Get(), copy->transform()->GetChild(1)->gameObject()->GetComponent<Probe>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[0].Get(), copy->transform()->GetChild(0));
  EXPECT_EQ(p->points[1].Get(), outside->transform());
  EXPECT_EQ(p->stats.lastHitter.Get(), outside);
  // The counter is not visited, so this 1 comes from the copy's own Awake and not from the
  // original's count.
  EXPECT_EQ(p->awakeCount, 1);
}

TEST_F(SerialTest, InactiveOriginalGivesACopyThatWakesWhenActivated) {
  auto* original = new GameObject("o");
  original->AddComponent<Probe>();
  original->SetActive(false);
  GameObject* copy = Instantiate(original);
  auto* p = copy->GetComponent<Probe>();
  EXPECT_FALSE(copy->activeSelf());
  // Nothing wakes while the copy is inactive; the SetActive call below brings the one Awake.
  EXPECT_EQ(p->awakeCount, 0);
  copy->SetActive(true);
  EXPECT_EQ(p->awakeCount, 1);
}

TEST_F(SerialTest, ObjectTreeRoundTrip) {
  auto* outside = new GameObject("outside");
  GameObject* original = MakeTree(outside);
  original->tag = "Build";
  original->layer = 3;
  original->transform()->SetLocalPosition({1, 2, 0});
  original->transform()->SetLocalRotation(45);
  original->transform()->GetChild(0)->gameObject()->SetActive(false);
  Json doc = ObjectTree::Write(original);
  // Goes through text and back, so the test covers what a file would hold and not just the Json
  // value in memory.
  GameObject* back = ObjectTree::Read(Json::parse(doc.dump()), nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->tag, "Build");
  EXPECT_EQ(back->layer, 3);
  EXPECT_NEAR(back->transform()->localRotation(), 45, 1e-5);
  EXPECT_FALSE(back->transform()->GetChild(0)->gameObject()->activeSelf());
  auto* p = back->GetComponent<Probe>();
  EXPECT_EQ(p->label, "main");
  EXPECT_EQ(p->target.Get(), back->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(p->stats.hits, 3);
  EXPECT_FALSE(p->stats.lastHitter) << "references outside the document read as missing";
  EXPECT_EQ(p->points[0].Get(), back->transform()->GetChild(0)) << "transforms are referable too";
  // The lost reference keeps its place in the list as null, so the other entries keep their
  // indexes.
  EXPECT_EQ(p->points[1].Get(), nullptr);
}

TEST_F(SerialTest, TemplateWithBadPartsLoadsTheRestAndLogs) {
  // Each fault here is a separate one: an unknown component type, text for a number, an unknown
  // field, a reference to an id no object has, a colour of two numbers, and a child that is not an
  // object.
  WriteFile("Items/Crate.json", R"({
    "name": "Crate", "tag": "Build",
    "components": [
      {"type": "NoSuchType", "fields": {}},
      {"type": "Probe", "fields": {"speed": "fast", "label": "ok", "bogus": 1, "points": [{"ref": 99}],
                                    "offset": [1, 2], "tint": [1, 0]}}
    ],
    "children": [{"name": "Lid"}, 42]
  })");
  LogCapture log;
  GameObject* t = Templates::Load("Items/Crate");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->IsLive());
  EXPECT_TRUE(FindObjectsOfType<Probe>(true).empty()) << "templates are not in the scene";
  // The template itself is not live, so the surviving fields are checked on a copy placed in the
  // scene.
  GameObject* copy = Instantiate(t, {3, 0, 0}, 0);
  auto* p = copy->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->speed, 1) << "wrong type keeps the default";
  EXPECT_EQ(p->label, "ok");
  EXPECT_EQ(p->offset, (Vec2{1, 2}));
  // Two numbers do not make a colour, so the whole field keeps its default, white.
  EXPECT_EQ(p->tint, Color::white());
  ASSERT_EQ(p->points.size(), 1u);
  EXPECT_FALSE(p->points[0]);
  // "Lid" is kept and the 42 beside it is dropped.
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->templatePath, "Items/Crate");
  EXPECT_TRUE(log.Contains("NoSuchType"));
  EXPECT_TRUE(log.Contains("bogus"));
  EXPECT_TRUE(log.Contains("speed"));
}

TEST_F(SerialTest, MissingMalformedAndEscapingTemplatesGiveNull) {
  // Ends right after a colon, so it cannot be parsed.
  WriteFile("Items/Broken.json", "{ \"name\": ");
  LogCapture log;
  EXPECT_EQ(Templates::Load("Items/Nope"), nullptr);
  EXPECT_EQ(Templates::Load("Items/Broken"), nullptr);
  // The path climbs out of the resource root, so it is refused like a missing one.
  EXPECT_EQ(Templates::Load("../etc/passwd"), nullptr);
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  // At least one line for each of the three failed loads.
  EXPECT_GE(log.lines.size(), 3u);
}

// Hostile template files: each gives null and a log line saying why, without reading through the file.
TEST_F(SerialTest, TooDeepFolderOrOversizedTemplatesGiveNull) {
  // Each object brings a "children" array with it, so one tree level costs two JSON levels: 201
  // objects make 402, past the limit of 256.
  std::string deep = R"({"name":"Deep","children":[)";
  for (int i = 0; i < 200; ++i) deep += R"({"children":[)";
  for (int i = 0; i < 200; ++i) deep += "]}";
  deep += "]}";
  WriteFile("Items/Deep.json", deep);
  std::filesystem::create_directories(root / "Items/Folder.json");
  // The left side of the comma creates an empty file and the right side gives its path to
  // resize_file, which stretches it to one byte over the limit without the test having to write
  // that much.
  std::filesystem::resize_file((std::ofstream(root / "Items/Huge.json"), root / "Items/Huge.json"),
                               Resources::kMaxFileBytes + 1);
  struct Case {
    const char* path;
    const char* reason;
  };
  for (const Case& c : {Case{"Items/Deep", "nested deeper than 256"}, Case{"Items/Folder", "not a regular file"},
                        Case{"Items/Huge", "larger than"}}) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so the reason found must come from this load.
    LogCapture log;
    EXPECT_EQ(Templates::Load(c.path), nullptr);
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

TEST_F(SerialTest, NonFiniteOrOutOfRangeNumbersKeepDefaults) {
  // 1e39, -3.5e38 and -1e300 are too large for a float and 3e10 for an int, while 4.5 and 2.5 are
  // not whole. The scale is valid, to show that good fields beside bad ones are still read.
  WriteFile("Items/Wild.json", R"({
    "name": "Wild", "layer": 4.5,
    "transform": {"position": [1e39, 0, 0], "rotation": -1e300, "scale": [2, 2, 1]},
    "components": [{"type": "Probe", "fields": {"speed": 1e39, "offset": [1, -3.5e38], "mood": 2.5,
                                                 "stats": {"hits": 3e10}}}]
  })");
  LogCapture log;
  GameObject* t = Templates::Load("Items/Wild");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->layer, 0);
  EXPECT_EQ(t->transform()->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(t->transform()->localRotation(), 0);
  EXPECT_EQ(t->transform()->localScale(), (Vec3{2, 2, 1}));
  auto* p = t->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->speed, 1);
  // One bad number refuses the whole vector: the valid 1 in front of it is not kept either.
  EXPECT_EQ(p->offset, Vec2{});
  EXPECT_EQ(p->mood, Mood::Calm);
  EXPECT_EQ(p->stats.hits, 0);
  for (const char* field : {"position", "rotation", "speed", "offset", "mood", "hits"})
    EXPECT_TRUE(log.Contains(field)) << field;
}

// A hierarchy deeper than the writer's limit is cut with a log line, so the document always reads back.
TEST_F(SerialTest, DeepHierarchyIsWrittenWithinTheReadableDepth) {
  auto* root = new GameObject("Root");
  Transform* parent = root->transform();
  for (int i = 0; i < ObjectTree::kMaxDepth + 50; ++i) {
    auto* g = new GameObject("Link" + std::to_string(i));
    // A reference in the list adds more JSON levels beneath each link, so the depth limit has to
    // leave room for components as well as children.
    g->AddComponent<Probe>()->points = {parent};
    g->transform()->SetParent(parent);
    parent = g->transform();
  }
  LogCapture log;
  const std::string text = ObjectTree::Write(root).dump();
  EXPECT_TRUE(log.Contains("levels deep"));
  Json doc;
  ASSERT_EQ(ParseJson(text, doc), JsonParseResult::Ok);
  GameObject* back = ObjectTree::Read(doc, nullptr);
  ASSERT_NE(back, nullptr);
  // Counts the steps down from the root, so the root is level 0 and kMaxDepth levels below it are
  // kept.
  int depth = 0;
  for (Transform* t = back->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, ObjectTree::kMaxDepth);
}

TEST_F(SerialTest, TemplateReferenceWritesAsPath) {
  WriteFile("Items/Ball.json", R"({"name": "Ball"})");
  auto* holder = new GameObject("holder");
  auto* p = holder->AddComponent<Probe>();
  p->target = Templates::Load("Items/Ball");
  Json doc = ObjectTree::Write(holder);
  // The template is not part of the written tree, so it is named by its path where a tree member
  // would get a "ref" number.
  EXPECT_EQ(doc["components"][0]["fields"]["target"]["template"], "Items/Ball");
  GameObject* back = ObjectTree::Read(doc, nullptr);
  // Loading the path again gives the same object, so the reference leads to the shared template
  // and not to a copy.
  EXPECT_EQ(back->GetComponent<Probe>()->target.Get(), Templates::Load("Items/Ball"));
}

TEST_F(SerialTest, SceneDocumentRootsReferToEachOther) {
  auto* a = new GameObject("a");
  auto* b = new GameObject("b");
  a->AddComponent<Probe>()->target = b;
  Json doc = ObjectTree::WriteScene({a, b});
  // Clears the scene, so the reference can be restored only from the document. The pointers a and
  // b must not be used after this.
  Engine::Reset();
  auto roots = ObjectTree::ReadScene(doc);
  ASSERT_EQ(roots.size(), 2u);
  // The first root refers to one that comes after it in the document.
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->target.Get(), roots[1]);
  EXPECT_TRUE(roots[1]->IsLive());
}

}  // namespace
}  // namespace engine
