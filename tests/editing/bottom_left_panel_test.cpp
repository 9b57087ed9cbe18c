/*
 * Drives the action bar through selections in the registry and checks which buttons and groups it
 * shows, which ones are tinted, and how it opens and closes. The fixture builds the bar's children
 * from two tables of names and member pointers, and its helpers turn the bar's state back into a
 * space-separated list of names to compare with an expected string. The table-driven tests put
 * tags, components and flags on a prop first and select it afterwards, so the bar meets the
 * finished state at the moment of selection. The later tests cover the slide while game time
 * stands still, the listeners a second bar adds and gives back, and the short flash of a highlight
 * button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/high_light_button.h"
#include "editing/lock_button.h"
#include "editing/top_right_panel.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"

namespace game::test {
namespace {

using B = BottomLeftPanel;

// The bar's buttons and groups by short names, so tables can list the expected sets.
const std::vector<std::pair<std::string_view, Ref<Button> B::*>> kButtons = {
    {"active", &B::activeButton},
    {"pick", &B::pickButton},
    {"drop", &B::dropButton},
    {"autoAttack", &B::autoAttackButton},
    {"autoAim", &B::autoAimButton},
    {"lock", &B::lockButton},
    {"gravity", &B::changeGravityButton},
    {"flip", &B::flipButton},
    {"resize", &B::resizeButton},
    {"walk", &B::walkButton},
    {"sit", &B::sitButton},
    {"stand", &B::standButton},
    {"moveLeft", &B::moveLeftButton},
    {"moveRight", &B::moveRightButton},
    {"duplicate", &B::duplicateButton},
    {"setTeam", &B::setTeamButton},
    {"green", &B::greenTeam},
    {"yellow", &B::yellowTeam},
    {"red", &B::redTeam},
    {"sitInVehicle", &B::sitInVehicleButton},
    {"exitVehicle", &B::exitVehicleButton},
    {"characterPad", &B::characterGamepadButton},
    {"buildPad", &B::buildGamepadButton},
    {"vehiclesPad", &B::vehiclesGamepadButton},
    {"demountAll", &B::demountAllButton},
    {"ungroup", &B::ungroupButton},
    {"close", &B::closeButton},
    {"dragIn", &B::dragInButton},
    {"dragOut", &B::dragOutButton},
    {"addLength", &B::addLegthButton},
    {"removeLength", &B::removeLegthButton},
    {"motorHP", &B::motorHP},
};
// Plain groups have their own table because the fields hold a GameObject, not a Button. Named
// searches both tables, so a name must not appear in the two of them: the button would win.
const std::vector<std::pair<std::string_view, Ref<GameObject> B::*>> kObjects = {
    {"animationTitle", &B::animationTitle}, {"isDead", &B::isDeadGroup},
    {"gravityGroup", &B::gravityGroup},     {"autoAttackGroup", &B::autoAttackGroup},
    {"teamPanel", &B::setTeamPanel},        {"characterGamepad", &B::characterGamepad},
    {"buildGamepad", &B::buildGamepad},     {"vehiclesGamepad", &B::vehiclesGamepad},
    {"motorGroup", &B::MotorGroup},
};

// Every command button that a selection may show.
constexpr std::string_view kCommands =
    "active pick drop autoAttack autoAim lock gravity flip resize walk sit stand moveLeft moveRight duplicate "
    "setTeam sitInVehicle exitVehicle characterPad buildPad vehiclesPad demountAll ungroup dragIn dragOut "
    "addLength removeLength motorHP animationTitle isDead";

// Splits on whitespace, so empty text gives an empty list. Lists written as several adjacent
// literals need the space at the end of each piece, or two names would fuse into one that Named
// rejects.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Adds a fully furnished bar and a quick panel to the editing fixture, plus helpers that read the
// bar by name. The bar and the registry are inherited.
class BarTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The fields are filled before the first frame runs, so the bar already has its children when
    // that frame reaches it.
    Furnish(bar);
    // Kept inactive so that only the bar opens and closes it.
    auto* quick = new GameObject("BottomRightPanel");
    quick->SetActive(false);
    bar->rightPanel = quick->AddComponent<BottomRightPanel>();
    Frames(1);
  }

  // Real buttons (with images) and groups under the bar, and one lock indicator.
  void Furnish(BottomLeftPanel* b) {
    // Each pair holds a pointer to member, so the same loop can furnish whichever bar is passed
    // in. The start-up test uses this for its second bar.
    for (const auto& [name, field] : kButtons) {
      auto* g = new GameObject(std::string(name));
      g->transform()->SetParent(b->transform(), false);
      g->AddComponent<RectTransform>();
      g->AddComponent<Image>();
      b->*field = g->AddComponent<Button>();
    }
    for (const auto& [name, field] : kObjects) {
      auto* g = new GameObject(std::string(name));
      g->transform()->SetParent(b->transform(), false);
      b->*field = g;
    }
    auto* indicatorObject = new GameObject("LockIndicator");
    indicatorObject->transform()->SetParent(b->transform(), false);
    auto* indicator = indicatorObject->AddComponent<LockButton>();
    auto* glow = new GameObject("Highlight");
    glow->transform()->SetParent(indicatorObject->transform(), false);
    // Starts dark, so a highlight seen later was switched on after the set-up.
    glow->SetActive(false);
    indicator->highlight = glow;
    // Replaces the list with exactly one entry, which is what Indicator() relies on when it takes
    // the front.
    b->lockButtons = {indicator};
  }

  // Looks through the buttons first and then the groups. A misspelt name records a test failure
  // and gives null; a button field must already be set, because it is dereferenced here.
  GameObject* Named(std::string_view name) const {
    for (const auto& [n, field] : kButtons)
      if (n == name) return (bar->*field)->gameObject();
    for (const auto& [n, field] : kObjects)
      if (n == name) return (bar->*field).Get();
    ADD_FAILURE() << "no bar field " << name;
    return nullptr;
  }
  // Pass a name from kButtons: the result of Named is used without a null check.
  Button* Btn(std::string_view name) const { return Named(name)->GetComponent<Button>(); }
  // The names among columns whose objects are shown, in column order.
  std::string ShownOf(std::string_view columns) const {
    // Reads each object's own active flag, so a hidden parent makes no difference. The result
    // follows the order of columns, so expected strings must too: with "pick drop isDead active" a
    // dead character gives "pick isDead", not "isDead pick".
    std::string out;
    for (const std::string& w : Words(columns))
      if (GameObject* g = Named(w); g && g->activeSelf()) out += (out.empty() ? "" : " ") + w;
    return out;
  }
  // Compares red, green and blue exactly and leaves out alpha, so a tint that differs from
  // kHighlight only in transparency still counts as highlighted.
  bool Highlighted(std::string_view name) const {
    const Color c = Btn(name)->GetComponent<Image>()->color;
    return c.r == B::kHighlight.r && c.g == B::kHighlight.g && c.b == B::kHighlight.b;
  }
  LockButton* Indicator() const { return bar->lockButtons.front().Get(); }

  // Gives the prop a tag but no Player or VehiclePart. Tests that need such a component add it
  // themselves before selecting.
  SelectableItem* Tagged(const char* tag, Vec2 at = {0, 0}) {
    SelectableItem* item = Prop(tag, at);
    item->gameObject()->tag = tag;
    return item;
  }
  // Unlike Tagged("Character"), this also attaches a Player, whose flags and death event the bar
  // can react to.
  Player* Character(const char* tag = "Character", Vec2 at = {0, 0}) {
    return Tagged(tag, at)->gameObject()->AddComponent<Player>();
  }
  // Goes through the registry instead of calling the bar, so the bar has to react as a listener.
  // Null clears the selection.
  void Select(Component* c) { registry->SetSelectedObject(c ? c->gameObject() : nullptr); }
};

// The rows run on one bar with no clearing in between, so each also checks that buttons from the
// row before go away. Ghost follows Toilet, for instance, and must lose walk, dragIn, setTeam and
// characterPad while keeping autoAttack, lock and duplicate.
TEST_F(BarTest, EachTagGetsItsButtonSet) {
  constexpr std::string_view columns =
      "pick autoAttack autoAim lock walk sit stand dragIn setTeam characterPad buildPad vehiclesPad motorHP "
      "animationTitle duplicate";
  struct Case {
    const char* tag;
    std::string_view shown;
  };
  const Case cases[] = {
      {"Character", "pick autoAttack lock walk sit stand setTeam characterPad animationTitle duplicate"},
      {"Toilet", "autoAttack lock walk dragIn setTeam characterPad animationTitle duplicate"},
      {"Ghost", "autoAttack lock duplicate"},
      {"GunWeapon", "autoAim lock buildPad duplicate"},
      {"MeleeWeapon", "lock buildPad duplicate"},
      {"Injection", "lock buildPad duplicate"},
      {"Explosive", "lock buildPad duplicate"},
      {"PartVehicle", "lock buildPad vehiclesPad motorHP duplicate"},
      {"Build", "lock buildPad duplicate"},
      {"Common", "lock buildPad duplicate"},
      {"Untagged", "lock buildPad duplicate"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    SelectableItem* item = Tagged(c.tag, {x += 2, 0});
    if (std::string_view(c.tag) == "PartVehicle") {
      auto* part = item->gameObject()->AddComponent<VehiclePart>();
      // With both flags on, the row expects vehiclesPad and motorHP on top of the lock, buildPad
      // and duplicate that the Build tag also gets.
      part->isCar = part->isMotor = true;
    }
    Select(item);
    EXPECT_EQ(bar->selected.Get(), item);
    EXPECT_EQ(ShownOf(columns), c.shown);
  }
}

// OpenCommonButtons runs on top of a character's set, so pick, walk and the other character
// commands must go, while characterPad stays. DisableAllButtons leaves that gamepad button too;
// only clearing the selection, in the next test, empties the whole list.
TEST_F(BarTest, MixedAndClearedMultiSelectionSets) {
  Select(Tagged("Character"));
  bar->OpenCommonButtons();
  EXPECT_EQ(ShownOf(kCommands), "lock gravity flip resize duplicate setTeam characterPad");

  bar->DisableAllButtons();
  EXPECT_EQ(ShownOf(kCommands), "characterPad");
}

TEST_F(BarTest, SelectingNothingHidesEveryCommand) {
  SelectableItem* item = Tagged("GunWeapon");
  // Lock and team chooser are turned on, and the quick panel is opened by hand, so that there is
  // something to undo. The two ASSERTs confirm the starting state; without them the checks after
  // clearing could pass on a bar that never changed.
  item->Locked = true;
  item->SetTeamEnabled = true;
  Select(item);
  bar->rightPanel->OpenPanel();
  ASSERT_TRUE(Highlighted("lock"));
  ASSERT_TRUE(Named("teamPanel")->activeSelf());

  Select(nullptr);
  EXPECT_EQ(bar->selected.Get(), nullptr);
  EXPECT_EQ(ShownOf(kCommands), "");
  EXPECT_EQ(ShownOf("characterGamepad buildGamepad vehiclesGamepad teamPanel gravityGroup motorGroup"), "");
  EXPECT_FALSE(Highlighted("lock"));
  EXPECT_FALSE(Indicator()->highlight->activeSelf());
  // Clearing hides the commands but keeps the bar's own object active.
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->rightPanel->opened);
}

TEST_F(BarTest, CharacterStateRefinesTheSet) {
  struct Case {
    const char* name;
    bool holds, monster, alive;
    std::string_view shown;  // among pick, drop and the dead notice
    bool posesInteractable, quickPanelOpen;
  };
  const Case cases[] = {
      {"empty hands", false, false, true, "pick", true, false},
      {"holding an item", true, false, true, "drop", true, true},
      {"monster", false, true, true, "", true, false},
      {"dead", false, false, false, "pick isDead", false, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing first also closes the quick panel, which the "holding an item" row leaves open, so
    // the monster row's false is not affected by the row before.
    Select(nullptr);
    Player* p = Character("Character", {x += 2, 0});
    // Hands, monster and alive flags are set while the character is still unselected, so the
    // selection below meets them complete.
    if (c.holds) p->actualWeapon = new GameObject("Sword");
    p->isMonster = c.monster;
    p->isAlive = c.alive;
    Select(p);
    EXPECT_EQ(ShownOf("pick drop isDead active"), c.shown);
    EXPECT_EQ(ShownOf("walk sit stand"), "walk sit stand");
    // A dead character keeps its pose buttons on screen but cannot press them, which is why
    // visibility and interactable are checked separately.
    for (const char* pose : {"walk", "sit", "stand"}) EXPECT_EQ(Btn(pose)->interactable(), c.posesInteractable);
    EXPECT_EQ(bar->rightPanel->opened, c.quickPanelOpen);
    EXPECT_EQ(ShownOf("sitInVehicle exitVehicle"), "sitInVehicle");
  }
}

// The next item is only tagged and has no Player, so the pose buttons cannot be re-enabled by
// reading a living character. The selection itself has to undo what the dead one left behind.
TEST_F(BarTest, NewSelectionMakesPoseButtonsInteractableAgain) {
  for (const char* next : {"Character", "Toilet"}) {
    SCOPED_TRACE(next);
    Player* dead = Character();
    dead->isAlive = false;
    Select(dead);
    ASSERT_FALSE(Btn("walk")->interactable());
    Select(Tagged(next, {3, 0}));
    for (const char* pose : {"walk", "sit", "stand"}) EXPECT_TRUE(Btn(pose)->interactable());
    EXPECT_FALSE(Named("isDead")->activeSelf());
  }
}

// Selecting the second character must drop the listener on the first. The bar is closed before
// either event fires, so an open bar afterwards can only come from the death just announced.
// Invoking the event directly leaves isAlive untouched.
TEST_F(BarTest, OnlyTheSelectedCharactersDeathReopensTheBar) {
  Player* first = Character("Character", {0, 0});
  Player* second = Character("Character", {3, 0});
  Select(first);
  Select(second);
  bar->ClosePanel();

  first->OnPlayerDied.Invoke();
  EXPECT_FALSE(bar->Opened());
  second->OnPlayerDied.Invoke();
  EXPECT_TRUE(bar->Opened());
}

TEST_F(BarTest, BuildModeHidesLockButtonsExceptAfterAWorm) {
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  mode->SetBuildModeEnabled(true);
  struct Case {
    const char* tag;
    bool character, lockShown;
  };
  // Character and Worm both carry a Player and differ only in tag, so the tag decides whether the
  // lock is shown. The lock button is hidden by the rows before, so Worm has to bring it back.
  for (const Case& c : {Case{"Build", false, false}, Case{"Character", true, false}, Case{"Worm", true, true}}) {
    SCOPED_TRACE(c.tag);
    SelectableItem* item = Tagged(c.tag);
    if (c.character) item->gameObject()->AddComponent<Player>();
    Select(item);
    EXPECT_EQ(Named("lock")->activeSelf(), c.lockShown);
    EXPECT_EQ(Indicator()->gameObject()->activeSelf(), c.lockShown);
    // Switched back on by hand so that the next row starts from a visible indicator: Character has
    // to hide it anew, and Worm has to leave it showing.
    Indicator()->gameObject()->SetActive(true);
  }
}

TEST_F(BarTest, VehiclePartSetFollowsItsGroup) {
  constexpr std::string_view columns = "active lock gravity resize buildPad autoAim ungroup demountAll duplicate";
  // "grouped" adds a Wheel to the part's list, and "otherIsMotor" marks that Wheel, not the
  // selected part. "firstSelect" then separates one part picked inside its group from the group as
  // a whole. In "gun inside a motor group", active comes with the Wheel's motor, autoAim with the
  // gun and ungroup with the single pick, while lock, gravity and duplicate stay away.
  struct Case {
    const char* name;
    bool grouped, firstSelect, otherIsMotor, gun;
    std::string_view shown;
    bool indicatorShown;
  };
  const Case cases[] = {
      {"alone", false, false, false, false, "active lock gravity resize buildPad duplicate", true},
      {"gun alone", false, false, false, true, "active lock gravity resize buildPad autoAim duplicate", true},
      {"part inside a group", true, true, false, false, "resize buildPad ungroup", true},
      {"gun inside a motor group", true, true, true, true, "active resize buildPad autoAim ungroup", true},
      {"whole group with a motor", true, false, true, false, "active lock gravity resize demountAll duplicate", false},
      {"whole group without a motor", true, false, false, false, "lock gravity resize demountAll duplicate", false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows for whole groups hide the indicator, so it is shown again before each row.
    // Otherwise the last row would find it hidden already and prove nothing.
    Indicator()->gameObject()->SetActive(true);
    SelectableItem* item = Tagged("PartVehicle", {x += 3, 0});
    auto* part = item->gameObject()->AddComponent<VehiclePart>();
    // The list contains the part itself, so one entry means a part on its own and two or more mean
    // a group.
    part->currentObject = {part};
    if (c.grouped) {
      auto* other = (new GameObject("Wheel"))->AddComponent<VehiclePart>();
      other->isMotor = c.otherIsMotor;
      part->currentObject.emplace_back(other);
    }
    part->firstSelect = c.firstSelect;
    if (c.gun) item->gameObject()->AddComponent<GunshotWeapon>();
    Select(item);
    EXPECT_EQ(ShownOf(columns), c.shown);
    EXPECT_EQ(Indicator()->gameObject()->activeSelf(), c.indicatorShown);
  }
}

// One item is selected again for each row, so selecting the same object must still refresh the bar
// and clear old tints: the lock lit in "locked" has to be plain in "auto-attack". Tint is read
// whether or not a button is shown, which is why autoAttack is listed although a GunWeapon shows
// only autoAim.
TEST_F(BarTest, HighlightsFollowTheItemsSwitches) {
  SelectableItem* item = Tagged("GunWeapon");
  struct Case {
    const char* name;
    bool locked, autoAttack, team;
    std::string_view highlighted;
  };
  const Case cases[] = {
      {"plain", false, false, false, ""},
      {"locked", true, false, false, "lock"},
      {"auto-attack", false, true, false, "autoAttack autoAim"},
      {"team chooser", false, false, true, "setTeam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item->Locked = c.locked;
    item->SetAutoAttackEnabled(c.autoAttack);
    item->SetTeamEnabled = c.team;
    Select(item);
    std::string lit;
    for (const std::string& w : Words("active autoAttack autoAim lock gravity flip resize setTeam motorHP"))
      if (Highlighted(w)) lit += (lit.empty() ? "" : " ") + w;
    EXPECT_EQ(lit, c.highlighted);
    EXPECT_EQ(Indicator()->highlight->activeSelf(), c.locked);
    EXPECT_EQ(Named("teamPanel")->activeSelf(), c.team);
  }
}

TEST_F(BarTest, SlidesOnUnscaledTime) {
  auto* rect = bar->gameObject()->AddComponent<RectTransform>();
  // Begins at the closed height, the same value the bar must return to after ClosePanel.
  rect->SetAnchoredPosition({0, -987.26f});
  Transform* close = Btn("close")->transform();
  auto* closeRect = Btn("close")->GetComponent<RectTransform>();
  // Stops game time, so a slide driven by scaled time would never move.
  Time::timeScale = 0;

  bar->OpenPanel();
  EXPECT_TRUE(bar->Opened());
  // A frame is 0.02 s here, so 40 frames give the slide 0.8 s to finish. Opened() is checked
  // before them because it changes at once, not when the slide ends.
  Frames(40);
  EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3);
  EXPECT_NEAR(closeRect->anchoredPosition().y, 33.8f, 1e-3);
  EXPECT_NEAR(close->localRotation(), 90, 1e-3);

  bar->ClosePanel();
  EXPECT_FALSE(bar->Opened());
  Frames(40);
  EXPECT_NEAR(rect->anchoredPosition().y, -987.26f, 1e-3);
  EXPECT_NEAR(closeRect->anchoredPosition().y, 220, 1e-3);
  // The angle may be reported as -90 or as 270. Adding 90 gives 0 or 360, and the remainder by 360
  // is 0 for both.
  EXPECT_NEAR(std::remainder(close->localRotation() + 90, 360.0f), 0, 1e-3);

  bar->OpenEditMode();
  EXPECT_TRUE(bar->isEditMode);
  // Any new selection is expected to end edit mode, so the mode is turned on first.
  Select(Tagged("Build"));
  EXPECT_FALSE(bar->isEditMode);
}

// Joins a static event for the rest of the test, however the test ends.
template <class... A> struct Listening {
  Listening(Event<A...>& e, std::function<void(A...)> fn) : event(e), token(e.Add(std::move(fn))) {}
  // The events are static and outlive the test, while the callbacks capture its local counters by
  // reference. Removing the token here keeps a later Invoke from writing to counters that are
  // gone, even when an ASSERT leaves the test early.
  ~Listening() { event.Remove(token); }
  Event<A...>& event;
  EventToken token;
};

// Answers the effect tools' "Disable" message.
class DisableProbe : public Behaviour {
  // Makes Disable reachable by its name, so the bar can send the message without knowing this
  // type.
  ENGINE_MESSAGES(DisableProbe, Behaviour, MessageHandler("Disable", &DisableProbe::Disable))

 public:
  void Disable() { ++count; }
  int count = 0;
};

TEST_F(BarTest, StartUpJoinsTheSceneAndLeavesOnDestroy) {
  auto* ui = (new GameObject("UIManager"))->AddComponent<UIManager>();
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  auto* probe = (new GameObject("Fire"))->AddComponent<DisableProbe>();
  Frames(1);
  // The counts are taken while only the first bar is listening. After the second bar is destroyed
  // they must return to these numbers, not to zero.
  const size_t selectionListeners = registry->OnSelectedObjectChanged.Count();
  const size_t refreshListeners = B::UpdateMyUIEvent.Count();
  const size_t modeListeners = BuildMode::OnBuildModeChanged.Count();

  auto* barObject = new GameObject("SecondBar");
  auto* second = barObject->AddComponent<BottomLeftPanel>();
  Furnish(second);
  second->selectableEffectSpawns = {probe->gameObject()};
  Frames(1);
  ASSERT_TRUE(B::SetTeamAction);
  // Declared before the listeners, so the counters are destroyed after them.
  int teamChanges = 0, refreshes = 0, clearedSprites = 0;
  Listening<> team(B::OnSetTeam, [&] { ++teamChanges; });
  Listening<> refresh(B::UpdateUIEvent, [&] { ++refreshes; });
  // Counts only null sprites, as the sum grows by one when the pointer is empty.
  Listening<std::shared_ptr<Sprite>> sprite(TopRightPanel::setSprite,
                                            [&](std::shared_ptr<Sprite> s) { clearedSprites += !s; });

  second->closeButton->Press();
  EXPECT_TRUE(second->Opened());
  second->closeButton->Press();
  EXPECT_FALSE(second->Opened());

  // Sends the click through the UIManager rather than pressing the button, so it tests the bar's
  // subscription there. One click must reach the effect tool once and clear the sprite once.
  ui->ButtonClicked(second->flipButton->gameObject());
  EXPECT_EQ(probe->count, 1);
  EXPECT_EQ(clearedSprites, 1);

  B::UpdateMyUIEvent.Invoke();
  EXPECT_EQ(refreshes, 2);  // both bars refresh

  SelectableItem* item = Tagged("Build");
  Select(item);
  ASSERT_TRUE(second->lockButton->gameObject()->activeSelf());
  // No new selection follows, so the lock can only vanish because the bar hears the build mode
  // change.
  mode->SetBuildModeEnabled(true);
  EXPECT_FALSE(second->lockButton->gameObject()->activeSelf());
  // Nothing done so far touched a team, so the team event must have stayed silent.
  EXPECT_EQ(teamChanges, 0);

  Destroy(barObject);
  // Destruction gets one frame to take effect before the listeners are counted.
  Frames(1);
  EXPECT_EQ(registry->OnSelectedObjectChanged.Count(), selectionListeners);
  EXPECT_EQ(B::UpdateMyUIEvent.Count(), refreshListeners);
  EXPECT_EQ(BuildMode::OnBuildModeChanged.Count(), modeListeners);
  // The first bar is still alive but started before this UIManager was created, so an empty list
  // shows that the second bar was its last listener.
  EXPECT_TRUE(ui->OnButtonClicked.Empty());
}

TEST_F(BarTest, HighLightButtonFlashesForATenthOfASecondOfRealTime) {
  auto* g = new GameObject("EngineButton");
  auto* flash = g->AddComponent<HighLightButton>();
  auto* selectObject = new GameObject("Select");
  selectObject->SetActive(false);
  flash->selectImage = selectObject->AddComponent<Image>();
  auto* button = g->AddComponent<Button>();
  // The click calls SetHighLight by name and passes no value. That route flashes, whereas the
  // direct calls below, with true or false, simply switch the image.
  button->onClickCalls.push_back({g, "SetHighLight"});

  flash->SetHighLight(true);
  EXPECT_TRUE(selectObject->activeSelf());
  flash->SetHighLight(false);
  EXPECT_FALSE(selectObject->activeSelf());

  Time::timeScale = 0;
  button->Press();
  EXPECT_TRUE(selectObject->activeSelf());
  Frames(3);  // 0.06 s
  EXPECT_TRUE(selectObject->activeSelf());
  // Six frames make 0.12 s, just past the tenth of a second, while the 0.06 s before was still
  // short of it.
  Frames(3);
  EXPECT_FALSE(selectObject->activeSelf());
}

}  // namespace
}  // namespace game::test
