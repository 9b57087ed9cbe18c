/*
 * Runs the settings menu. Init ties the sliders named in the SettingsRows table to their stored
 * values; from then on OnSettingChanged saves each change and notifies whatever depends on it.
 * Opening and closing are chains of slides in which one slide's completion starts the next step.
 * Those callbacks hold a Ref instead of a bare pointer, because the menu can be destroyed while a
 * slide runs. OnEnable does nothing until Init has finished.
 */
#include "editing/pause_menu.h"

#include "editing/scene_objects_container.h"
#include "editing/settings_rows.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/localization/localization_system.h"
#include "foundation/settings/auto_save_setting.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/serial/resource.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_store.h"
#include "platform/tween/tween_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PauseMenu);
ENGINE_REGISTER_COMPONENT(InitPauseMenu);

namespace {
constexpr float kPanelSeconds = 0.6f;
constexpr float kButtonsSeconds = 0.4f;
constexpr float kLanguageSeconds = 0.2f;

void ShowObject(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
// The marker is the first child of the flag image. The result may be null, so callers test it.
GameObject* FlagMarker(const Ref<Image>& flag) {
  Transform* child = flag ? flag->transform()->GetChild(0) : nullptr;
  return child ? child->gameObject() : nullptr;
}
}  // namespace

// ---- Initialisation ----

void PauseMenu::Awake() {
  Init();
  gameObject()->SetActive(false);
}

void PauseMenu::Init() {
  // Awake and InitPauseMenu can both get here; a second run would add every slider handler twice.
  if (isInit) return;
  sceneObjectsContainer = SceneObjectsContainer::obj();
  audioMixer = Resources::Load<AudioMixer>("SoundSettings/Master");
  for (const SettingsRow& row : SettingsRows()) {
    Slider* slider = (this->*row.slider).Get();
    if (!slider) continue;
    // The range is set before the value, so that a stored value is not cut to the slider's old
    // limits. The value is set without notification, because loading must not save or click.
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0);
    slider->SetMaxValue(row.MaxValue());
    slider->SetValueWithoutNotify(SaveStore::Load(*row.key));
    if (row.kind == SettingKind::Switch) ColorToggleHandle(slider, slider->value() == 1);
  }
  UpdateSoundSliderUI();
  // Handlers are attached in a second loop, after all sliders have their values, so the setup
  // above cannot reach OnSettingChanged.
  for (const SettingsRow& row : SettingsRows()) {
    Ref<Slider> slider = this->*row.slider;
    if (!slider) continue;
    // The handler keeps this address, so the table must outlive the menu's subscriptions.
    const SettingsRow* r = &row;
    handlers_.emplace_back(slider, slider->onValueChanged.Add([this, r](float v) { OnSettingChanged(*r, v); }));
  }
  // Through the Ref, a call after the menu is gone does nothing. With three flags, indices 0 to 2
  // are accepted, while -1 or 3 only logs a warning.
  ChangeFlagImage = [menu = Ref<PauseMenu>(this)](int index) {
    PauseMenu* m = menu.Get();
    if (!m || !m->flagImage) return;
    if (index < 0 || index >= static_cast<int>(m->flagImageBase.size())) {
      Log::Warning("settings: no flag for language ", index);
      return;
    }
    m->flagImage->sprite = m->flagImageBase[index];
  };
  ChangeFlagImage(Preferences::GetInt(LocalizationSystem::LanguageSave, 0));
  isInit = true;
}

void PauseMenu::OnEnable() {
  // Activation before Init is ignored, since the sliders have no ranges or handlers yet.
  if (!isInit || !gameObject()->activeInHierarchy()) return;
  if (AudioSource* sound = open.Get()) sound->Play();
  OpenSettings();
  if (GameObject* marker = FlagMarker(flagImage)) marker->SetActive(false);
  if (Scene::Active().name == "Game") OnChooseGame();
  else OnChooseSettings();
}

void PauseMenu::OnDestroy() {
  // The handlers capture this, so they must come off any slider that outlives the menu.
  for (auto& [slider, token] : handlers_)
    if (Slider* s = slider.Get()) s->onValueChanged.Remove(token);
  handlers_.clear();
  ChangeFlagImage = nullptr;
}

// ---- Settings ----

void PauseMenu::OnSettingChanged(const SettingsRow& row, float value) {
  // Saved before any event is raised, because listeners such as MagnifyingGlass read the value
  // back from the store.
  SaveStore::Save(*row.key, value);
  switch (row.effect) {
    case SettingEffect::Volumes:
      UpdateSoundSliderUI();
      Click();
      break;
    case SettingEffect::HealthBars:
      if (SceneObjectsContainer* registry = sceneObjectsContainer.Get()) registry->OnHPBarSettingsChanged.Invoke();
      Click();
      break;
    case SettingEffect::Magnifier:
      Click();
      MagnifyingGlassChanged.Invoke();
      break;
    case SettingEffect::LockedIcons:
      if (SceneObjectsContainer* registry = SceneObjectsContainer::obj())
        registry->OnLockedIconSettingsChanged.Invoke();
      Click();
      break;
    case SettingEffect::None: Click(); break;
  }
}

// Sets the slider with notification, so the handler from Init saves and applies the new value.
// Anything other than 1 counts as off: 0 becomes 1, and 1 becomes 0. The handler does not touch
// colours, which is why recolouring happens here.
void PauseMenu::FlipSwitch(Slider* slider, bool recolour) {
  if (!slider) return;
  slider->SetValue(slider->value() == 1 ? 0.f : 1.f);
  if (recolour) ColorToggleHandle(slider, slider->value() == 1);
}

void PauseMenu::ChangeDisappearSliderValue() { FlipSwitch(disappearSlider.Get(), true); }
void PauseMenu::ChangeDropSliderValue() { FlipSwitch(dropSlider.Get(), true); }
void PauseMenu::ChangeNotificationSliderValue() { FlipSwitch(notificationSlider.Get(), true); }
void PauseMenu::ChangeFriendlySliderValue() { FlipSwitch(friendlySlider.Get(), true); }
void PauseMenu::ChangeHurtSliderValue() { FlipSwitch(hurtSlider.Get(), true); }
void PauseMenu::ChangeShowLockedIcons() { FlipSwitch(lockedSlider.Get(), true); }
void PauseMenu::ChangeMusicSliderValue() { FlipSwitch(musicSlider.Get(), false); }

// Unlike the other switches, this one moves no slider; it only raises the event.
void PauseMenu::ChangeAutoSaveSliderValue() {
  if (!AutoSaveSetting::OnChanged.Empty()) AutoSaveSetting::OnChanged.Invoke();
}

void PauseMenu::ColorToggleHandle(Slider* slider, bool isOn) {
  RectTransform* handle = slider ? slider->handleRect.Get() : nullptr;
  if (Image* image = handle ? handle->GetComponent<Image>() : nullptr)
    image->color = isOn ? onToggleColor : offToggleColor;
}

// Rewrites all three levels whichever slider moved, so the volume rows can share one effect.
void PauseMenu::UpdateSoundSliderUI() {
  SetMixerFloatFromSliderValue("SoundVolume", gameplaySoundSlider, "gameplaySoundSlider is null!");
  SetMixerFloatFromSliderValue("MusicVolume", musicSlider, "musicSlider is null!");
  SetMixerFloatFromSliderValue("SystemVolume", systemSoundSlider, "systemSoundSlider is null!");
}

void PauseMenu::SetMixerFloatFromSliderValue(const char* mixerFloat, const Ref<Slider>& slider, const char* missing) {
  if (!slider) {
    Log::Warning(missing);
    return;
  }
  if (audioMixer) SFXManager::ApplyLevel(*audioMixer, mixerFloat, slider->value());
}

void PauseMenu::Click() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
}

// ---- Pages and slides ----

void PauseMenu::OnChooseSettings() {
  ShowObject(optionsSettings, true);
  ShowObject(optionsGame, false);
  if (Image* i = optionsSettingsHighlight.Get()) i->SetEnabled(true);
  if (Image* i = optionsGameHighlight.Get()) i->SetEnabled(false);
}

void PauseMenu::OnChooseGame() {
  ShowObject(optionsSettings, false);
  ShowObject(optionsGame, true);
  if (Image* i = optionsSettingsHighlight.Get()) i->SetEnabled(false);
  if (Image* i = optionsGameHighlight.Get()) i->SetEnabled(true);
  // LanguageControl is a toggle, so without the check this would open the language panel instead
  // of closing it.
  if (Active(languagePanel)) LanguageControl();
}

// Tests the panel's own flag, not whether its parents are active.
bool PauseMenu::Active(const Ref<RectTransform>& r) const { return r && r->gameObject()->activeSelf(); }

// Moves r to x in unscaled time and then calls done. With no r, done runs at once, so a chain with
// a missing panel still reaches its end; CloseSettings depends on this to deactivate the menu.
void PauseMenu::Slide(RectTransform* r, float x, float seconds, std::function<void()> done) {
  if (!r) {
    if (done) done();
    return;
  }
  auto tween = Tween::AnchorMoveX(r, x, seconds).SetEase(animationCurve).SetUpdate(true);
  if (done) tween.OnComplete(std::move(done));
}

void PauseMenu::OpenSettings() {
  // The buttons start only when the panel has arrived, and only if they are active by then.
  Slide(animatedPanel.Get(), kPanelShownX, kPanelSeconds, [menu = Ref<PauseMenu>(this)] {
    PauseMenu* m = menu.Get();
    if (m && m->Active(m->buttonsPanel)) m->Slide(m->buttonsPanel.Get(), kButtonsShownX, kButtonsSeconds);
  });
}

void PauseMenu::CloseSettings() {
  Ref<PauseMenu> menu(this);
  // The last step of every closing path. The object is deactivated only after the slide, or the
  // panel would vanish at once.
  auto closePanel = [menu] {
    PauseMenu* m = menu.Get();
    if (!m) return;
    m->Slide(m->animatedPanel.Get(), kPanelHiddenX, kPanelSeconds, [menu] {
      if (PauseMenu* mm = menu.Get()) mm->gameObject()->SetActive(false);
    });
  };
  // Whatever sticks out goes in first: the language panel takes 0.2 s and then the main panel 0.6
  // s, 0.8 s in all; the buttons take 0.4 s, 1 s in all. With neither active, the main panel
  // leaves directly.
  if (Active(languagePanel)) {
    Slide(languagePanel.Get(), kLanguageHiddenX, kLanguageSeconds, [menu, closePanel] {
      PauseMenu* m = menu.Get();
      if (m && m->languagePanel) m->languagePanel->gameObject()->SetActive(false);
      closePanel();
    });
  } else if (Active(buttonsPanel)) {
    Slide(buttonsPanel.Get(), kButtonsHiddenX, kButtonsSeconds, closePanel);
  } else {
    closePanel();
  }
}

void PauseMenu::LanguageControl() {
  if (Active(languagePanel)) CloseLanguage();
  else OpenLanguage();
}

void PauseMenu::OpenLanguage() {
  if (!languagePanel) return;
  // Activated before the slides, so that a LanguageControl call in the meantime already sees it as
  // open and closes it.
  languagePanel->gameObject()->SetActive(true);
  if (GameObject* marker = FlagMarker(flagImage)) marker->SetActive(true);
  Ref<PauseMenu> menu(this);
  Slide(buttonsPanel.Get(), kButtonsShownX, kLanguageSeconds, [menu] {
    PauseMenu* m = menu.Get();
    if (!m || !m->languagePanel) return;
    m->languagePanel->gameObject()->SetActive(true);
    m->Slide(m->languagePanel.Get(), kLanguageShownX, kLanguageSeconds);
  });
  if (buttonsPanel) buttonsPanel->gameObject()->SetActive(false);
}

void PauseMenu::CloseLanguage() {
  if (GameObject* marker = FlagMarker(flagImage)) marker->SetActive(false);
  // The language panel stays active until it is out of view, then the buttons replace it. A
  // LanguageControl call during these 0.4 s therefore closes again rather than opens.
  Slide(languagePanel.Get(), kLanguageHiddenX, kButtonsSeconds, [menu = Ref<PauseMenu>(this)] {
    PauseMenu* m = menu.Get();
    if (!m) return;
    if (m->buttonsPanel) m->buttonsPanel->gameObject()->SetActive(true);
    if (m->languagePanel) m->languagePanel->gameObject()->SetActive(false);
  });
}

void PauseMenu::DisableImages() {
  for (const Ref<GameObject>& g : selectedImages) ShowObject(g, false);
}

// ---- InitPauseMenu ----

namespace {
// The Ref is taken by value so that it lives in the coroutine's own frame, and it is looked up
// only after the wait, since the menu may be destroyed in between.
Routine InitNextFrame(Ref<PauseMenu> menu) {
  co_await NextFrame();
  if (PauseMenu* m = menu.Get()) m->Init();
}
}  // namespace

void InitPauseMenu::Start() { StartRoutine(InitNextFrame(pauseMenu)); }

}  // namespace game
