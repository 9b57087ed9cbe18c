// Input: the frame's pointer, touch and keyboard state, fed from SDL events (or synthetic ones in tests
// and scripts) and updated once per frame in the engine's input phase.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up, as the UI uses;
// UiScreen::FromSdl / ToSdl convert from and to SDL's window pixels (origin top-left, y down).
//
// Touch emulation: the left mouse button is touch 0. A second virtual finger (touch 1) exists while the
// right button is held, or while Ctrl is held together with the left button: touch 0 then stays frozen
// where it was when the gesture began (or where the right button went down), and touch 1 is the mouse
// mirrored about it, so moving the mouse pinches and rotates around touch 0. The wheel does not make
// touches: it drives the "Mouse ScrollWheel" axis.
#pragma once
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  // Hooks input into the frame loop and the SDL event stream; safe to call more than once.
  static void Install();

  static int touchCount();
  // The i-th current touch (ordered by fingerId); a default touch for an index out of range.
  static Touch GetTouch(int i);
  // The mouse in screen pixels (origin bottom-left, y up).
  static Vec2 mousePosition();
  // Buttons: 0 left, 1 right, 2 middle. Held / pressed this frame / released this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  // "Mouse X" / "Mouse Y": mouse movement this frame in pixels × 0.1; "Mouse ScrollWheel": 0.1 per wheel
  // notch, positive away from the user (zoom in). "Horizontal" / "Vertical": arrows and WASD, -1..1.
  // Unknown names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  // Queues an SDL event for the next input phase: the one path real, scripted and test input takes.
  static void PushEvent(const SDL_Event& e);
  // Synthetic events built on PushEvent; positions in screen pixels (origin bottom-left, y up).
  static void PushMouseMotion(Vec2 position);
  static void PushMouseButton(int button, bool down, Vec2 position);
  // Wheel notches, positive away from the user.
  static void PushWheel(float notches);
  static void PushKey(KeyCode key, bool down);

  // Engine internal: applies the queued events and advances touch phases (the input-phase system).
  static void Update();
  // Forgets all state and queued events (Engine::OnReset).
  static void Clear();
};

}  // namespace engine
