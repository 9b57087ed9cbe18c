/*
 * Turns queued SDL events into a per-frame snapshot of mouse, buttons, keys and touches that the
 * getters read. PushEvent only appends to the queue; Update, run in the input phase, clears the
 * one-frame flags, applies events until one has to wait, and then derives the touches from the
 * resulting button state. Touches are therefore never built from SDL finger events. The synthetic
 * Push functions build ordinary SDL events, so they follow the same path as real ones. All of it
 * lives in one static State, which Clear replaces whole.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/ui_screen.h"

namespace engine {
namespace {
constexpr int kButtons = 3;
constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;
constexpr float kDoubleTapSeconds = 0.3f;
constexpr float kTapSlopReferencePixels = 40;  // at a screen height of 1080
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// A touch plus the time of its last phase other than Stationary, from which deltaTime is measured.
struct TouchSlot {
  Touch touch;
  double lastChange = 0;
};

struct State {
  std::vector<SDL_Event> queue;
  Vec2 mouse, mouseDelta;
  float wheel = 0;
  bool held[kButtons] = {}, down[kButtons] = {}, up[kButtons] = {};
  std::bitset<kKeys> keys, keyDown, keyUp;
  bool cancel = false;  // focus lost: touches cancel, everything is released
  bool gesture = false;
  Vec2 pivot;
  std::vector<TouchSlot> touches;
  double lastTapEnd = -1;
  Vec2 lastTapPos;
  int lastTapCount = 0;
};
State& S() {
  static State s;
  return s;
}

int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
uint8_t SdlButton(int button) {
  static constexpr uint8_t kMap[kButtons] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  return kMap[button];
}

Vec2 FromWindow(int x, int y) { return UiScreen::FromSdl({static_cast<float>(x), static_cast<float>(y)}); }

// Applies one event; false when it must wait for the next frame (a release of something pressed this
// frame, or the reverse), so every press and release is seen for at least one frame.
bool Apply(State& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: s.mouse = FromWindow(e.motion.x, e.motion.y); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = ButtonIndex(e.button.button);
      if (b < 0) return true;
      bool press = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops events that change nothing, such as the release that arrives after a focus loss has
      // already cleared held.
      if (press == s.held[b]) return true;
      // A press and release queued together take two frames: the press sets down, so the release
      // returns false here and stays queued, along with everything behind it, until the next
      // Update has cleared down.
      if (press ? s.up[b] : s.down[b]) return false;
      s.mouse = FromWindow(e.button.x, e.button.y);
      s.held[b] = press;
      (press ? s.down : s.up)[b] = true;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // Falls back to the whole notch count when the event carries no fractional value.
      float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      s.wheel += y;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) return true;
      size_t i = static_cast<size_t>(k);
      bool press = e.type == SDL_KEYDOWN;
      if (press == s.keys[i]) return true;
      if (press ? s.keyUp[i] : s.keyDown[i]) return false;
      s.keys[i] = press;
      (press ? s.keyDown : s.keyUp)[i] = true;
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        s.cancel = true;
        // Clears the held state without setting the up flags, so a focus loss does not read as a
        // release; touches learn of it through cancel.
        std::fill(std::begin(s.held), std::end(s.held), false);
        s.keys.reset();
      }
      return true;
    default: return true;
  }
}

TouchSlot* Find(State& s, int id) {
  for (auto& t : s.touches)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

// Moves one finger to its state for this frame.
void StepFinger(State& s, int id, bool active, Vec2 pos) {
  double now = Time::unscaledTime;
  TouchSlot* slot = Find(s, id);
  if (!slot) {
    if (!active) return;
    // The allowed distance scales with screen height: 40 pixels at 1080, 80 at 2160.
    float slop = kTapSlopReferencePixels * UiScreen::Size().y / 1080.f;
    // Only finger 0 can continue a tap series, and only when it starts soon enough and close
    // enough to where the last one ended. The count then grows by one; otherwise it restarts at 1.
    bool again = id == 0 && s.lastTapEnd >= 0 && now - s.lastTapEnd <= kDoubleTapSeconds &&
                 Vec2::Distance(pos, s.lastTapPos) <= slop;
    TouchSlot t{Touch{id, pos, {}, 0, again ? s.lastTapCount + 1 : 1, TouchPhase::Began}, now};
    // Inserting in fingerId order keeps the ordering that GetTouch exposes. The insertion can move
    // the slots, so pointers from an earlier Find must not be used after it.
    s.touches.insert(
        std::upper_bound(s.touches.begin(), s.touches.end(), t,
                         [](const TouchSlot& a, const TouchSlot& b) { return a.touch.fingerId < b.touch.fingerId; }),
        t);
    return;
  }
  Touch& t = slot->touch;
  // Must come before position is overwritten, as it needs the previous value.
  t.deltaPosition = pos - t.position;
  t.position = pos;
  if (!active) {
    t.phase = s.cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    // A canceled touch is not recorded, so it cannot count as the first half of a double tap.
    if (id == 0 && !s.cancel) {
      s.lastTapEnd = now;
      s.lastTapPos = pos;
      s.lastTapCount = t.tapCount;
    }
  } else {
    t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  // A stationary frame leaves deltaTime and lastChange alone. A finger that moves at 1.0 s, rests,
  // and moves again at 1.5 s reports a deltaTime of 0.5 on the second move.
  if (t.phase != TouchPhase::Stationary) {
    t.deltaTime = static_cast<float>(now - slot->lastChange);
    slot->lastChange = now;
  }
}

// Derives both virtual fingers from the held buttons, so it must run after the frame's events are
// applied and while cancel is still set. With cancel set both fingers count as inactive, which
// ends any existing touches as Canceled.
void UpdateTouches(State& s) {
  bool ctrl = s.keys[static_cast<size_t>(KeyCode::LeftControl)] || s.keys[static_cast<size_t>(KeyCode::RightControl)];
  bool second = !s.cancel && (s.held[1] || (ctrl && s.held[0]));
  // The second finger implies the first, so the right button alone produces both touches.
  bool first = !s.cancel && (s.held[0] || second);
  // The pivot is taken only on the frame the gesture starts, before StepFinger can move touch 0,
  // and then stays fixed.
  if (second && !s.gesture) {
    TouchSlot* t0 = Find(s, 0);
    s.pivot = t0 ? t0->touch.position : s.mouse;
  }
  bool wasGesture = s.gesture;
  s.gesture = second;
  // A finger frozen by the gesture ends where it was held.
  StepFinger(s, 0, first, s.gesture || (wasGesture && !first) ? s.pivot : s.mouse);
  // Mirrors the mouse about the pivot: with the pivot at (100, 100) and the mouse at (130, 100),
  // finger 1 is at (70, 100).
  StepFinger(s, 1, second, s.pivot * 2 - s.mouse);
}

// Opposite directions held together cancel to 0, and two keys for the same direction still give 1.
float KeyAxis(const State& s, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  auto on = [&](KeyCode k) { return s.keys[static_cast<size_t>(k)]; };
  return (on(pos1) || on(pos2) ? 1.f : 0.f) - (on(neg1) || on(neg2) ? 1.f : 0.f);
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Clamps the index so that a KeyCode beyond the table cannot reach outside the bitsets.
size_t KeyIndex(KeyCode k) { return std::min(static_cast<size_t>(k), kKeys - 1); }
}  // namespace

void Input::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Application::SdlEvent().Add([](const SDL_Event& e) { PushEvent(e); });
  Engine::AddSystem(EnginePhase::Input, &Input::Update);
  Engine::OnReset().Add(&Input::Clear);
}

void Input::Update() {
  State& s = S();
  // The one-frame flags must be cleared before any event is applied, because Apply consults them
  // to decide whether an event has to wait.
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.keyDown.reset();
  s.keyUp.reset();
  s.wheel = 0;
  // Finished touches are removed here rather than when they end, so that readers see the Ended or
  // Canceled phase for one frame.
  std::erase_if(s.touches, [](const TouchSlot& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  Vec2 before = s.mouse;
  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s, s.queue[applied])) ++applied;
  // The event that had to wait and all those after it keep their order for the next frame.
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
  s.mouseDelta = s.mouse - before;
  UpdateTouches(s);
  // Cleared only after UpdateTouches has used it.
  s.cancel = false;
}

void Input::Clear() { S() = State{}; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  const auto& t = S().touches;
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)].touch : Touch{};
}
Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
bool Input::GetKey(KeyCode k) { return k != KeyCode::None && S().keys[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && S().keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && S().keyUp[KeyIndex(k)]; }
bool Input::anyKey() {
  const State& s = S();
  return s.keys.any() || s.held[0] || s.held[1] || s.held[2];
}

float Input::GetAxis(std::string_view name) {
  const State& s = S();
  if (name == "Mouse X") return s.mouseDelta.x * kAxisPerPixel;
  if (name == "Mouse Y") return s.mouseDelta.y * kAxisPerPixel;
  if (name == "Mouse ScrollWheel") return s.wheel * kAxisPerNotch;
  if (name == "Horizontal") return KeyAxis(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return KeyAxis(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  return 0;
}

void Input::PushEvent(const SDL_Event& e) { S().queue.push_back(e); }

void Input::PushMouseMotion(Vec2 position) {
  Vec2 w = UiScreen::ToSdl(position);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // SDL mouse coordinates are integers, so the position is rounded to the nearest window pixel.
  e.motion.x = static_cast<int>(std::lround(w.x));
  e.motion.y = static_cast<int>(std::lround(w.y));
  PushEvent(e);
}

void Input::PushMouseButton(int button, bool down, Vec2 position) {
  if (!ValidButton(button)) return;
  Vec2 w = UiScreen::ToSdl(position);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(std::lround(w.x));
  e.button.y = static_cast<int>(std::lround(w.y));
  PushEvent(e);
}

void Input::PushWheel(float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<int>(std::lround(notches));
  // Keeps the fraction that the rounded field loses: 0.4 notches gives y = 0, but Apply prefers
  // preciseY and still scrolls by 0.4.
  e.wheel.preciseY = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  PushEvent(e);
}

void Input::PushKey(KeyCode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SdlKeyFromKeyCode(key);
  PushEvent(e);
}

}  // namespace engine
