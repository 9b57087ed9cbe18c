// The pause and settings menu: the twelve user settings on sliders (three
// volume levels, nine switches), the language panel with its flag, and the
// slides of the panel and its sub-panels in unscaled time. Each slider change
// stores its value at once, applies it where the menu can and tells its
// listeners.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace game {

class SceneObjectsContainer;
struct SettingsRow;

class PauseMenu : public Behaviour {
 public:
  // Anchored x positions of the slides.
  static constexpr float kPanelShownX = 845;
  static constexpr float kPanelHiddenX = -1952;
  static constexpr float kButtonsShownX = 176;
  static constexpr float kButtonsHiddenX = 0;
  static constexpr float kLanguageShownX = 266;
  static constexpr float kLanguageHiddenX = -300;

  Ref<AudioSource> open;
  // Shows the flag of a language index; set by Init, cleared when the menu is
  // destroyed.
  static inline std::function<void(int)> ChangeFlagImage;
  // Raised after "MagnifyingGlass" is stored.
  static inline Event<> MagnifyingGlassChanged;
  static inline const bool staticsReset_ = ResetOnEngineReset(ChangeFlagImage, MagnifyingGlassChanged);
  Ref<GameObject> optionsSettings, optionsGame;
  Ref<Image> optionsSettingsHighlight, optionsGameHighlight;
  Ref<Slider> systemSoundSlider, gameplaySoundSlider, musicSlider, hpBarSlider, disappearSlider, dropSlider, autoSlider,
      friendlySlider, hurtSlider, magnifyingSlider, lockedSlider, notificationSlider;
  Color offToggleColor{0.78f, 0.78f, 0.8f, 1};
  Color onToggleColor{1, 196 / 255.f, 40 / 255.f, 1};
  // The registry found by Init; none in the main menu.
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  std::shared_ptr<AudioMixer> audioMixer;
  Ref<RectTransform> animatedPanel, buttonsPanel, languagePanel;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The current language's flag; its first child marks the language panel as
  // open.
  Ref<Image> flagImage;
  // One flag per language index.
  std::vector<std::shared_ptr<Sprite>> flagImageBase;
  std::vector<Ref<GameObject>> selectedImages;
  bool isInit = false;

  // Reads the twelve settings into the sliders (menu defaults for absent keys),
  // colours the switches, applies the volumes and attaches the change handlers.
  // Runs once; later calls do nothing.
  void Init();

  // Flip a switch between 1 and 0 and recolour its handle; the slider's handler
  // stores the value.
  void ChangeDisappearSliderValue();
  void ChangeDropSliderValue();
  void ChangeNotificationSliderValue();
  void ChangeFriendlySliderValue();
  void ChangeHurtSliderValue();
  void ChangeShowLockedIcons();
  // Music to 0 when it is 1, else to 1 (no recolouring).
  void ChangeMusicSliderValue();
  // Raises SaveSystem::ChangeAutoSave; the slider is left as it is.
  void ChangeAutoSaveSliderValue();
  // Flips a switch (1 becomes 0, anything else 1), which stores it, and optionally recolours its handle.
  void FlipSwitch(Slider* slider, bool recolour);
  // Sets the mixer's three volumes from the sound sliders by the level table.
  void UpdateSoundSliderUI();

  void OnChooseSettings();
  void OnChooseGame();
  void OpenSettings();
  // Slides the sub-panels out, then the panel, then hides the menu.
  void CloseSettings();
  // Closes the language panel when it is open, else opens it.
  void LanguageControl();
  void DisableImages();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("open", open);
    v("optionsSettings", optionsSettings);
    v("optionsGame", optionsGame);
    v("optionsSettingsHighlight", optionsSettingsHighlight);
    v("optionsGameHighlight", optionsGameHighlight);
    v("systemSoundSlider", systemSoundSlider);
    v("gameplaySoundSlider", gameplaySoundSlider);
    v("musicSlider", musicSlider);
    v("hpBarSlider", hpBarSlider);
    v("disappearSlider", disappearSlider);
    v("dropSlider", dropSlider);
    v("autoSlider", autoSlider);
    v("friendlySlider", friendlySlider);
    v("hurtSlider", hurtSlider);
    v("magnifyingSlider", magnifyingSlider);
    v("lockedSlider", lockedSlider);
    v("notificationSlider", notificationSlider);
    v("offToggleColor", offToggleColor);
    v("onToggleColor", onToggleColor);
    v("animatedPanel", animatedPanel);
    v("buttonsPanel", buttonsPanel);
    v("languagePanel", languagePanel);
    v("animationCurve", animationCurve);
    v("flagImage", flagImage);
    v("flagImageBase", flagImageBase);
    v("selectedImages", selectedImages);
  }

 private:
  void OnSettingChanged(const SettingsRow& row, float value);
  void ColorToggleHandle(Slider* slider, bool isOn);
  void SetMixerFloatFromSliderValue(const char* mixerFloat, const Ref<Slider>& slider, const char* missing);
  void OpenLanguage();
  void CloseLanguage();
  void Click();
  bool Active(const Ref<RectTransform>& r) const;
  void Slide(RectTransform* r, float x, float seconds, std::function<void()> done = {});

  std::vector<std::pair<Ref<Slider>, EventToken>> handlers_;
};

// Initialises a menu whose object starts hidden: one frame after it starts,
// pauseMenu->Init().
class InitPauseMenu : public Behaviour {
 public:
  Ref<PauseMenu> pauseMenu;

  void Start() override;

  template <class V> void Visit(V& v) { v("pauseMenu", pauseMenu); }
};

}  // namespace game
