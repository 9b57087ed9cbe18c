// InputField: a one-line text box. A click focuses it; typed text (SDL text input) is appended, Backspace
// removes the last character, Return submits (onSubmit, then onEndEdit) and ends editing.
#pragma once
#include <string>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  // Shows the text; the placeholder shows while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Longest text in characters; 0 for no limit.
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Raises onValueChanged when the text changes.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  // Focus through the event system (as a click does).
  void ActivateInputField();
  void DeactivateInputField();

  // Editing while focused (SDL text input and keys call these).
  void Append(const std::string& utf8);
  void Backspace();
  void Submit();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

  template <class V> void Visit(V& v) {
    Selectable::Visit(v);
    v("text", text_);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
  }

 private:
  void Refresh();
  void Unfocus(bool notify);
  std::string text_;
  bool focused_ = false;
  EventToken sdlToken_ = 0;
};

}  // namespace engine
