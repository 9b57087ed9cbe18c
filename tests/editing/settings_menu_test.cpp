// The settings menu: defaults on a fresh install, each setting stored, read
// back from disk and seen by its reader, the volume levels on the mixer, the
// switches, the pages and the slides.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "characters/health_bar.h"
#include "editing/drag_custom.h"
#include "editing/magnifying_glass.h"
#include "editing/menu_widgets.h"
#include "editing/settings_button.h"
#include "foundation/settings/settings_keys.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic_raycaster.h"
#include "services/save_system.h"
#include "tests/editing/settings_fixture.h"
#include "tests/support/case_name.h"

namespace game::test {
namespace {

// Drives the settings menu through its sliders, methods and pointer presses, and checks what is
// stored, shown and seen by other parts of the game. Two tables run one test body over many
// settings and over the volume levels; the other tests cover single behaviours. A setting finds
// its slider through the row table, matched by the address of its key. Order matters throughout:
// values to be shown at start are saved before Build, the cache is cleared to force a read from
// disk, and time moves only when a test advances it.
const SettingsRow& Row(const SaveKey<float>& key) {
  for (const SettingsRow& row : SettingsRows())
    if (row.key == &key) return row;
  throw std::logic_error("no settings row");
}

TEST_F(SettingsTest, AFreshInstallShowsTheMenuDefaultsAndStoresNothing) {
  Build();
  // These values follow the order of SettingsRows(), and the loop runs to the number of rows, so
  // adding or moving a row means changing this list as well.
  const float expected[12] = {2, 3, 2, 1, 1, 1, 0, 0, 1, 0, 1, 1};
  for (size_t i = 0; i < SettingsRows().size(); ++i) {
    const SettingsRow& row = SettingsRows()[i];
    Slider* slider = SliderOf(row);
    ASSERT_NE(slider, nullptr) << row.key->key;
    EXPECT_EQ(slider->value(), expected[i]) << row.key->key;
    EXPECT_EQ(slider->value(), row.key->defaultValue) << row.key->key;
    // Showing a default must not save it: filling the sliders during Build leaves the store
    // without the key.
    EXPECT_FALSE(SaveStore::KeyExists(row.key->key)) << row.key->key;
    // Switch rows carry their state in the handle's colour too, with 1 as on and 0 as off. The
    // volume and width rows have no such colours to check.
    if (row.kind == SettingKind::Switch) {
      Image* handle = slider->handleRect->GetComponent<Image>();
      EXPECT_EQ(handle->color, expected[i] == 1 ? menu->onToggleColor : menu->offToggleColor) << row.key->key;
    }
  }
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  // The mixer is already set by Build: levels 2, 3 and 2 for system, gameplay and music come out
  // as -20, 0 and -20 dB.
  EXPECT_EQ(Db("SystemVolume"), -20);
  EXPECT_EQ(Db("SoundVolume"), 0);
  EXPECT_EQ(Db("MusicVolume"), -20);
}

TEST_F(SettingsTest, StoredSettingsAreShownAfterARestart) {
  SaveStore::Save(SettingsKeys::Music, 0.f);
  SaveStore::Save(SettingsKeys::FriendlyFire, 1.f);
  // Without this the menu could be served from memory; clearing the cache makes Build read the
  // file, as a restart would.
  SaveStore::ClearCache();
  Build();
  EXPECT_EQ(menu->musicSlider->value(), 0);
  EXPECT_EQ(menu->friendlySlider->value(), 1);
  EXPECT_EQ(Db("MusicVolume"), -80);
  EXPECT_EQ(menu->friendlySlider->handleRect->GetComponent<Image>()->color, menu->onToggleColor);
}

// Each setting: a change is stored at once, survives a reload from disk, and
// its reader sees it.
struct ReaderCase {
  const char* name;
  // Points at the key constant itself. Row compares addresses, so a copy of the key would match no
  // row and end in the exception.
  const SaveKey<float>* key;
  float value;  // differs from the default
  // Builds the reader before the change; returns what the reader sees after it.
  std::function<std::function<float()>(SettingsTest&)> reader;
};

class SettingsReaders : public SettingsTest, public ::testing::WithParamInterface<ReaderCase> {};

// The key is captured by reference, which holds because the cases pass namespace-level constants.
// The load happens when the returned function is called, so it sees the value after the change.
std::function<float()> StoredValue(const SaveKey<float>& key) {
  return [&key] { return SaveStore::Load(key); };
}
// The parameter on the sound service's mixer (the one the game plays through).
std::function<float()> MixerDb(const char* parameter) {
  return [parameter] {
    // No level maps to 99, so a parameter that is left unwritten cannot pass for a valid one.
    float v = 99;
    SFXManager::Current()->mixer()->GetFloat(parameter, v);
    return v;
  };
}

TEST_P(SettingsReaders, AChangeIsStoredReloadedAndReachesItsReader) {
  const ReaderCase& c = GetParam();
  Build();
  // Building the reader here, ahead of the change, lets it subscribe or create objects that must
  // react. The function it returns is called only after the slider has moved and a frame has
  // passed.
  std::function<float()> seen = c.reader(*this);
  // Guards the case table: a value equal to the default would pass even if the slider did nothing.
  ASSERT_NE(c.value, c.key->defaultValue);
  SliderOf(Row(*c.key))->SetValue(c.value);
  EXPECT_EQ(SaveStore::Load(*c.key), c.value);
  // The load above may be answered from the cache, so it is dropped to prove that the value
  // reached the disk.
  SaveStore::ClearCache();
  EXPECT_EQ(SaveStore::Load(*c.key), c.value) << "read back from disk";
  Frames(1);
  // Readers answer on the setting's own scale, which lets one comparison serve every case. Several
  // return -1 for a wrong result, a value that no case uses.
  EXPECT_EQ(seen(), c.value);
}

namespace K = SettingsKeys;
// The case name becomes part of the test's name, so it must be unique and made of characters that
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsReaders,
    ::testing::Values(
        // Volumes: the level's attenuation on the shared mixer, as dB mapped
        // back to the level.
        ReaderCase{"SystemSound", &K::SystemSound, 0,
                   [](SettingsTest&) {
                     auto db = MixerDb("SystemVolume");
                     // Level 0 is -80 dB. Another reading becomes -1 instead of a nearby level, so
                     // the failure is plain.
                     return std::function<float()>([db] { return db() == -80 ? 0.f : -1.f; });
                   }},
        ReaderCase{"GameplaySound", &K::GameplaySound, 1,
                   [](SettingsTest&) {
                     auto db = MixerDb("SoundVolume");
                     return std::function<float()>([db] { return db() == -40 ? 1.f : -1.f; });
                   }},
        ReaderCase{"Music", &K::Music, 3,
                   [](SettingsTest&) {
                     auto db = MixerDb("MusicVolume");
                     // Music starts at level 2, so the mixer has to go from -20 to 0 dB before
                     // this reports 3.
                     return std::function<float()>([db] { return db() == 0 ? 3.f : -1.f; });
                   }},
        // A health bar that exists before the change takes the new width (half
        // the setting; 0 hides it).
        ReaderCase{"HealthBarWidth", &K::HealthBarWidth, 0,
                   [](SettingsTest&) {
                     Ref<HealthBar> bar = (new GameObject("HealthBar"))->AddComponent<HealthBar>();
                     // Doubling the bar's maximum returns it to the setting's scale: a maximum of
                     // 1 would stand for a setting of 2.
                     return std::function<float()>(
                         [bar] { return bar->gameObject()->activeSelf() ? bar->MaxSliderValue() * 2 : 0.f; });
                   }},
        ReaderCase{"Disappear", &K::Disappear, 0, [](SettingsTest&) { return StoredValue(K::Disappear); }},
        ReaderCase{"Drop", &K::Drop, 0, [](SettingsTest&) { return StoredValue(K::Drop); }},
        // The save system's autosave switch re-reads the setting when the menu
        // raises it.
        ReaderCase{"AutoSave", &K::AutoSave, 1,
                   [](SettingsTest&) {
                     // Shared ownership keeps the number alive for both the event handler and the
                     // returned function after this lambda ends. It stays at -1 if the event is
                     // not raised.
                     auto seen = std::make_shared<float>(-1);
                     // Loading inside the handler also checks the order of steps: the menu must
                     // store the value before raising the event, or the handler would read the old
                     // setting.
                     SaveSystem::ChangeAutoSave.Add([seen] { *seen = SaveStore::Load(K::AutoSave); });
                     return std::function<float()>([seen] { return *seen; });
                   }},
        // The registry's team query gives the team's colliders only while
        // friendly fire is on.
        ReaderCase{"FriendlyFire", &K::FriendlyFire, 1,
                   [](SettingsTest& t) {
                     SelectableItem* member = t.AddProp("RedMember");
                     // The member is put straight into the list, without a team command. An empty
                     // list would give no colliders with the setting on or off, and the case could
                     // not tell them apart.
                     t.Registry()->redTeamObjects = {member->gameObject()};
                     Ref<SceneObjectsContainer> registry = t.Registry();
                     return std::function<float()>(
                         [registry] { return registry->GetTeamColliders(Player::Team::Red).empty() ? 0.f : 1.f; });
                   }},
        ReaderCase{"CanHoortMe", &K::CanHoortMe, 0, [](SettingsTest&) { return StoredValue(K::CanHoortMe); }},
        // A magnifier woken after the change shows itself; the change event is
        // raised for live ones.
        ReaderCase{"MagnifyingGlass", &K::MagnifyingGlass, 1,
                   [](SettingsTest&) {
                     auto raised = std::make_shared<int>(0);
                     EventToken token = PauseMenu::MagnifyingGlassChanged.Add([raised] { ++*raised; });
                     return std::function<float()>([raised, token] {
                       // Unsubscribing comes first so that the static event does not keep this
                       // handler after the case, and the magnifier made next cannot add to the
                       // count.
                       PauseMenu::MagnifyingGlassChanged.Remove(token);
                       auto* glass = (new GameObject("Magnifier"))->AddComponent<MagnifyingGlass>();
                       // Both halves must hold: exactly one event for the one change, and a new
                       // magnifier that reads the stored setting as on.
                       return *raised == 1 && glass->showMagnifying ? 1.f : -1.f;
                     });
                   }},
        // A locked item's icon follows the setting at once.
        ReaderCase{"ShowLockedIcons", &K::ShowLockedIcons, 0,
                   [](SettingsTest& t) {
                     SelectableItem* item = t.AddProp("Locked");
                     Engine::Tick(0.02f);  // the item joins the registry's event when it starts
                     // The item is locked while the setting still has its default, so hiding the
                     // icon is left to the change itself.
                     item->Lock(true);
                     Ref<GameObject> icon = item->lockedImage;
                     return std::function<float()>([icon] { return icon->activeSelf() ? 1.f : 0.f; });
                   }},
        // A toast woken after the change obeys it.
        ReaderCase{"showNotificationPopUp", &K::showNotificationPopUp, 0,
                   [](SettingsTest& t) {
                     Canvas* canvas = t.canvas;
                     return std::function<float()>([canvas] {
                       // Built inside the returned function, not beside it, so that the toast
                       // wakes after the setting was changed.
                       NotificationPopUp* toast = MenuWidgets::BuildNotificationPopUp(canvas);
                       return toast->canShowNotificationPopUp ? 1.f : 0.f;
                     });
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs a slider level with the attenuation expected on the mixer; the same pair is applied to the
// three volumes.
struct LevelCase {
  float level;
  float db;
};
class SoundLevels : public SettingsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SoundLevels, EachVolumeSliderSetsItsMixerParameterByTheLevelTable) {
  Build();
  // Some sliders already stand at the level being set, such as system and music at 2 or gameplay
  // at 3. Their parameters must then be right from Build, whether or not setting an equal value
  // raises a change.
  menu->systemSoundSlider->SetValue(GetParam().level);
  menu->gameplaySoundSlider->SetValue(GetParam().level);
  menu->musicSlider->SetValue(GetParam().level);
  EXPECT_EQ(Db("SystemVolume"), GetParam().db);
  EXPECT_EQ(Db("SoundVolume"), GetParam().db);
  EXPECT_EQ(Db("MusicVolume"), GetParam().db);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundLevels,
                         ::testing::Values(LevelCase{0, -80}, LevelCase{1, -40}, LevelCase{2, -20}, LevelCase{3, 0}),
                         [](const auto& info) { return "Level" + NumberName(info.param.level); });

TEST_F(SettingsTest, TheDragAppliesTheSoundLevelsWhenItStarts) {
  Build();
  // Fresh install: the gameplay slider stays at 3 and nothing is stored.
  menu->audioMixer->SetFloat("SoundVolume", -80);
  // The mixer was just forced to -80 dB behind the menu's back, so the return to 0 dB below can
  // only come from this component starting.
  camera->gameObject()->AddComponent<DragCustom>();
  Frames(1);
  EXPECT_EQ(menu->gameplaySoundSlider->value(), 3);
  EXPECT_EQ(Db("SoundVolume"), 0);
  // Applying the levels reads the slider and must not save it, or a fresh install would gain a
  // stored value just by starting the drag.
  EXPECT_FALSE(SaveStore::KeyExists(SettingsKeys::GameplaySound.key));

  // A stored level is applied from the slider that shows it.
  menu->gameplaySoundSlider->SetValue(1);
  // The slider change has already put the mixer at -40 dB. Moving it away again means the second
  // component has to apply level 1 itself.
  menu->audioMixer->SetFloat("SoundVolume", 0);
  (new GameObject("SecondCamera"))->AddComponent<DragCustom>();
  Frames(1);
  EXPECT_EQ(Db("SoundVolume"), -40);
}

TEST_F(SettingsTest, AMissingSoundSliderIsSkippedWithItsLogLine) {
  Build();
  // Puts the music parameter at -80 dB while its slider still exists, giving a known value that
  // must survive the skipped update.
  menu->musicSlider->SetValue(0);
  menu->musicSlider = nullptr;
  LogCapture log;
  // Moving one sound slider makes the menu go through the others too, which is how the missing
  // music slider comes to be logged.
  menu->systemSoundSlider->SetValue(0);
  EXPECT_TRUE(log.Contains("musicSlider is null!"));
  EXPECT_EQ(Db("SystemVolume"), -80);
  // Still the value set before the slider was removed: a missing slider leaves its parameter
  // alone, and the system volume is applied all the same.
  EXPECT_EQ(Db("MusicVolume"), -80);
}

TEST_F(SettingsTest, SwitchesFlipAndRecolourAndTheMusicButtonFlipsBetweenOneAndZero) {
  Build();
  // The switch starts at its default of 1, so the first call stores 0 and the second brings back
  // 1, with the handle's colour following both times.
  menu->ChangeDisappearSliderValue();
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Disappear), 0);
  EXPECT_EQ(menu->disappearSlider->handleRect->GetComponent<Image>()->color, menu->offToggleColor);
  menu->ChangeDisappearSliderValue();
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Disappear), 1);
  EXPECT_EQ(menu->disappearSlider->handleRect->GetComponent<Image>()->color, menu->onToggleColor);

  menu->ChangeMusicSliderValue();  // from level 2
  // The steps are 2 to 1, 1 to 0, then 0 to 1. The button does not restore the level that was set
  // before it was pressed.
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Music), 1);
  EXPECT_EQ(Db("MusicVolume"), -40);
  menu->ChangeMusicSliderValue();
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Music), 0);
  menu->ChangeMusicSliderValue();
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Music), 1);
}

// A tap anywhere on a switch's row flips it, at either end of its track, its middle or its caption.
TEST_F(SettingsTest, ATapAnywhereOnASwitchFlipsIt) {
  // Pointer presses find their target through the raycaster, so the canvas needs one before the
  // taps below.
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  Build();
  // The page is picked at the moment the menu is shown, so the scene must have its name before the
  // menu is activated.
  Scene::Active().name = "Game";
  menu->gameObject()->SetActive(true);
  // Lets the opening slides finish; corners measured while the panel still moved would give tap
  // positions that are out of date.
  Frames(60);
  Slider* drop = menu->dropSlider.Get();
  ASSERT_EQ(drop->value(), 1);
  Vec2 track[4], row[4];
  drop->GetComponent<RectTransform>()->GetWorldCorners(track);
  drop->transform()->parent()->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(row);
  // Half the height of the track, used for the caption as well, since both lie on the same row.
  float y = (track[0].y + track[1].y) / 2;
  struct Place {
    const char* name;
    Vec2 at;
  };
  float expected = 1;
  // The ends are tapped 4 units inside the track. From 1 the values run 0, 1, 0, 1, 0: the right
  // end gives 0 and the middle gives 1, so a tap flips the switch and its position does not pick
  // the value. The caption uses the row's left edge because it lies outside the track.
  for (const Place& p : {Place{"left end", {track[0].x + 4, y}}, Place{"middle", {(track[0].x + track[2].x) / 2, y}},
                         Place{"right end", {track[2].x - 4, y}}, Place{"caption", {row[0].x + 20, y}},
                         Place{"left end again", {track[0].x + 4, y}}}) {
    Press(p.at);
    Release(p.at);
    expected = 1 - expected;
    EXPECT_EQ(drop->value(), expected) << p.name;
    EXPECT_EQ(SaveStore::Load(SettingsKeys::Drop), expected) << p.name;
    EXPECT_EQ(drop->handleRect->GetComponent<Image>()->color,
              expected == 1 ? menu->onToggleColor : menu->offToggleColor)
        << p.name;
  }
}

TEST_F(SettingsTest, TheRegistryEventsAreRaisedForTheirSwitches) {
  Build();
  int hp = 0, icons = 0;
  registry->OnHPBarSettingsChanged.Add([&] { ++hp; });
  registry->OnLockedIconSettingsChanged.Add([&] { ++icons; });
  menu->hpBarSlider->SetValue(0);
  menu->ChangeShowLockedIcons();
  // Neither counter belongs to this switch, so changing it must leave both at 1.
  menu->dropSlider->SetValue(0);
  EXPECT_EQ(hp, 1);
  EXPECT_EQ(icons, 1);
}

TEST_F(SettingsTest, ShowingTheMenuPicksThePageByScene) {
  Build();
  Scene::Active().name = "MainMenu";
  menu->gameObject()->SetActive(true);
  EXPECT_TRUE(menu->optionsSettings->activeSelf());
  EXPECT_FALSE(menu->optionsGame->activeSelf());
  // The page is chosen on showing, so the menu has to be hidden and shown again before the new
  // scene name counts.
  menu->gameObject()->SetActive(false);
  Scene::Active().name = "Game";
  menu->gameObject()->SetActive(true);
  EXPECT_FALSE(menu->optionsSettings->activeSelf());
  EXPECT_TRUE(menu->optionsGame->activeSelf());
  EXPECT_TRUE(menu->optionsGameHighlight->enabled());
  EXPECT_FALSE(menu->optionsSettingsHighlight->enabled());
}

TEST_F(SettingsTest, TheMenuSlidesInAndOutWhilePaused) {
  Build();
  // With the game's time stopped the slides must still move, so they cannot depend on scaled time.
  Time::timeScale = 0;
  menu->gameObject()->SetActive(true);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(menu->animatedPanel->anchoredPosition().x, PauseMenu::kPanelShownX);
  // The buttons' slide is checked after this further wait, once the panel itself has arrived.
  Seconds(0.42f);
  EXPECT_FLOAT_EQ(menu->buttonsPanel->anchoredPosition().x, PauseMenu::kButtonsShownX);

  // Opening the languages swaps the two panels at once and turns on the flag's first child; only
  // the position of the language panel needs time.
  menu->LanguageControl();
  EXPECT_FALSE(menu->buttonsPanel->gameObject()->activeSelf());
  EXPECT_TRUE(menu->languagePanel->gameObject()->activeSelf());
  EXPECT_TRUE(menu->flagImage->transform()->GetChild(0)->gameObject()->activeSelf());
  Seconds(0.42f);
  EXPECT_FLOAT_EQ(menu->languagePanel->anchoredPosition().x, PauseMenu::kLanguageShownX);

  // With the language panel open, it slides out first (0.2 s), then the whole
  // panel (0.6 s).
  menu->CloseSettings();
  // Both waits run 0.02 s past the slide they cover. In between, the language panel is already off
  // while the menu object is still active, because the whole panel has yet to slide.
  Seconds(0.22f);
  EXPECT_FALSE(menu->languagePanel->gameObject()->activeSelf());
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  Seconds(0.62f);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(menu->animatedPanel->anchoredPosition().x, PauseMenu::kPanelHiddenX);
}

// A menu whose object starts hidden never wakes; InitPauseMenu initialises it one frame after it starts.
TEST_F(SettingsTest, InitPauseMenuInitialisesAHiddenMenuOneFrameLater) {
  SaveStore::Save(SettingsKeys::Drop, 0.f);
  auto* hidden = new GameObject("HiddenMenu");
  // Deactivated before the component is added, so that adding it does not wake the menu.
  hidden->SetActive(false);
  auto* pauseMenu = hidden->AddComponent<PauseMenu>();
  auto* sliderObject = new GameObject("Drop");
  sliderObject->AddComponent<RectTransform>();
  pauseMenu->dropSlider = sliderObject->AddComponent<Slider>();
  (new GameObject("Init"))->AddComponent<InitPauseMenu>()->pauseMenu = pauseMenu;

  Frames(1);
  // The first frame only starts the initialiser; the menu is set up on the second.
  EXPECT_FALSE(pauseMenu->isInit);
  Frames(1);
  EXPECT_TRUE(pauseMenu->isInit);
  EXPECT_EQ(pauseMenu->dropSlider->value(), 0);
  // Shows that initialising also connects the slider to the store, since a later change is saved
  // though the menu has not been shown.
  pauseMenu->dropSlider->SetValue(1);
  EXPECT_EQ(SaveStore::Load(SettingsKeys::Drop), 1);
}

// Registers a main menu scene whose one object is a marker, so a test can tell from the marker
// that the scene was opened.
class LeavingTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    SceneManager::Register(1, "MainMenu", [] { new GameObject("MainMenuMarker"); });
  }
  void TearDown() override {
    // Scene registration is static and outlives the fixture, so an empty builder takes the
    // marker's place for later tests.
    SceneManager::Register(1, "MainMenu", [] {});
    SettingsTest::TearDown();
  }
};

TEST_F(LeavingTest, LeavingShowsLoadingAndOpensTheMainMenuOnceTheToastIsIn) {
  Build();
  NotificationPopUp* toast = MenuWidgets::BuildNotificationPopUp(canvas);
  Frames(1);
  menu->GetComponent<SettingsBUtton>()->ExitToMainMenu();
  EXPECT_EQ(toast->notificationText->text, "Loading...");
  // The loading text is up at once, but the scene waits for the toast to finish coming in, so the
  // check needs this time.
  Seconds(1.2f);
  EXPECT_NE(FindGameObject("MainMenuMarker"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
}

TEST_F(LeavingTest, WithoutAToastLeavingDoesNothing) {
  Build();
  menu->GetComponent<SettingsBUtton>()->ExitToMainMenu();
  // The same wait as with a toast, so a missing marker means that leaving did not begin, not that
  // it is still under way.
  Seconds(1.2f);
  EXPECT_EQ(FindGameObject("MainMenuMarker"), nullptr);
}

}  // namespace
}  // namespace game::test
