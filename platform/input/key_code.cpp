/*
 * Translates keys between SDL keycodes, KeyCode values and script names. Letters, digits and F1 to
 * F12 are converted by their distance from the first key of their run; the remaining keys are
 * found by a linear search of one shared table. Input that matches neither ends as KeyCode::None
 * or SDLK_UNKNOWN.
 */
#include "platform/input/key_code.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {
struct Named {
  KeyCode key;
  SDL_Keycode sdl;
  const char* name;
};
// A key outside the three runs needs a row here, which serves both SDL directions and the script
// name.
constexpr Named kNamed[] = {
    {KeyCode::Space, SDLK_SPACE, "space"},
    {KeyCode::Return, SDLK_RETURN, "return"},
    {KeyCode::Escape, SDLK_ESCAPE, "escape"},
    {KeyCode::Backspace, SDLK_BACKSPACE, "backspace"},
    {KeyCode::Tab, SDLK_TAB, "tab"},
    {KeyCode::Delete, SDLK_DELETE, "delete"},
    {KeyCode::UpArrow, SDLK_UP, "up"},
    {KeyCode::DownArrow, SDLK_DOWN, "down"},
    {KeyCode::LeftArrow, SDLK_LEFT, "left"},
    {KeyCode::RightArrow, SDLK_RIGHT, "right"},
    {KeyCode::LeftShift, SDLK_LSHIFT, "lshift"},
    {KeyCode::RightShift, SDLK_RSHIFT, "rshift"},
    {KeyCode::LeftControl, SDLK_LCTRL, "lctrl"},
    {KeyCode::RightControl, SDLK_RCTRL, "rctrl"},
    {KeyCode::LeftAlt, SDLK_LALT, "lalt"},
    {KeyCode::RightAlt, SDLK_RALT, "ralt"},
};

// Holds only while each run is consecutive in KeyCode: F1 plus 4 must be F5.
KeyCode Offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }
int Index(KeyCode k, KeyCode first) { return static_cast<int>(k) - static_cast<int>(first); }
}  // namespace

KeyCode KeyCodeFromSdl(int sdl) {
  if (sdl >= SDLK_a && sdl <= SDLK_z) return Offset(KeyCode::A, sdl - SDLK_a);
  if (sdl >= SDLK_0 && sdl <= SDLK_9) return Offset(KeyCode::Alpha0, sdl - SDLK_0);
  if (sdl >= SDLK_F1 && sdl <= SDLK_F12) return Offset(KeyCode::F1, sdl - SDLK_F1);
  for (const Named& n : kNamed)
    if (n.sdl == sdl) return n.key;
  return KeyCode::None;
}

int SdlKeyFromKeyCode(KeyCode k) {
  if (k >= KeyCode::A && k <= KeyCode::Z) return SDLK_a + Index(k, KeyCode::A);
  if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9) return SDLK_0 + Index(k, KeyCode::Alpha0);
  if (k >= KeyCode::F1 && k <= KeyCode::F12) return SDLK_F1 + Index(k, KeyCode::F1);
  for (const Named& n : kNamed)
    if (n.key == k) return n.sdl;
  return SDLK_UNKNOWN;
}

KeyCode KeyCodeFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return Offset(KeyCode::A, name[0] - 'a');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Offset(KeyCode::Alpha0, name[0] - '0');
  // A lone "f" has already returned as the letter.
  if (name.size() >= 2 && name[0] == 'f') {
    int n = std::atoi(std::string(name.substr(1)).c_str());
    // Comparing with the number printed back refuses what atoi lets through: "f05" and "f5x" both
    // parse as 5, but neither tail equals "5".
    if (n >= 1 && n <= 12 && name.substr(1) == std::to_string(n)) return Offset(KeyCode::F1, n - 1);
  }
  for (const Named& n : kNamed)
    if (name == n.name) return n.key;
  return KeyCode::None;
}

}  // namespace engine
