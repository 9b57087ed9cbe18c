/*
 * Keeps the edited string and the focus state of a text box. Every edit ends in SetText, which
 * refreshes the visible components before it raises the change event. Focus normally travels
 * through the event system and comes back as OnSelect or OnDeselect; without one, the field calls
 * its own handlers. The SDL listener exists just while focused_ is true, so OnSelect and Unfocus
 * must stay paired.
 */
#include "platform/ui/input_field.h"

#include <SDL.h>

#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/internal/utf8.h"
#include "platform/ui/text.h"

namespace engine {
namespace {
size_t CodepointCount(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) NextCodepoint(s, i);
  return n;
}
}  // namespace

void InputField::Start() { Refresh(); }

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = std::move(value);
  Refresh();
}

void InputField::SetText(std::string value) {
  if (value == text_) return;
  SetTextWithoutNotify(std::move(value));
  onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

// Builds the whole result first, so a chunk of several characters raises one change event. Control
// characters are dropped, and the limit counts code points, not bytes.
void InputField::Append(const std::string& utf8) {
  if (!focused_) return;
  std::string next = text_;
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    char32_t cp = NextCodepoint(utf8, i);
    if (cp < 0x20) continue;
    if (characterLimit > 0 && CodepointCount(next) >= static_cast<size_t>(characterLimit)) break;
    next.append(utf8, start, i - start);
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for C3 A9 the cut moves
  // from 1 to 0, removing both bytes.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  SetText(text_.substr(0, cut));
}

void InputField::Submit() {
  if (!focused_) return;
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  else OnSelect();
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::current();
  if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  else Unfocus(true);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // The listener captures this, so it must be removed before the field goes away.
  sdlToken_ = Application::SdlEvent().Add([this](const SDL_Event& ev) {
    if (ev.type == SDL_TEXTINPUT) Append(ev.text.text);
  });
  SDL_StartTextInput();
}

void InputField::OnDeselect() { Unfocus(true); }

void InputField::Unfocus(bool notify) {
  if (!focused_) return;
  // Cleared before the event, so a handler that ends editing again returns early and onEndEdit is
  // raised once.
  focused_ = false;
  Application::SdlEvent().Remove(sdlToken_);
  SDL_StopTextInput();
  if (notify) onEndEdit.Invoke(text_);
}

void InputField::Update() {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) Submit();
  else if (Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling ends the focus without raising onEndEdit.
  Unfocus(false);
}

ENGINE_REGISTER_COMPONENT(InputField);

}  // namespace engine
