// Keyboard keys by their engine names, independent of SDL.
#pragma once
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Count
};

// SDL keycode (SDL_Keycode) to KeyCode; None for keys the engine does not name.
KeyCode KeyCodeFromSdl(int sdlKey);
int SdlKeyFromKeyCode(KeyCode key);
// Script names: "a".."z", "0".."9", "f1".."f12", "space", "return", "escape", "backspace", "tab",
// "delete", "up", "down", "left", "right", "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt".
// None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
