// A one-line text entry. Tapping it selects it, which focuses it; while focused, the frame's
// typed text is appended (up to the character limit, digits only if so set) and each backspace
// deletes one character (a whole UTF-8 sequence). Tapping elsewhere ends the editing. Its text
// shows in its text component; the placeholder shows while the text is empty.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace pp {

class Graphic;
class Text;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, DigitsOnly };

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);  // filtered and cut like typing; tells onValueChanged
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);  // in characters (code points); 0: none; cuts the text now
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);  // filters the text now

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_ && IsInteractable(); }  // typing goes here

  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;  // focus lost

  // Event system side: this frame's keyboard, typed text first, then the backspaces.
  void ApplyTyping(std::string_view typedUtf8, int backspaces);
  void OnSelect() override;
  void OnDeselect() override;

  void LateUpdate() override;

 protected:
  void OnEnabledChanged() override;

 private:
  void Assign(std::string_view utf8, bool notify);
  void Refresh();  // the text component, the placeholder and the caret follow the state

  std::string text_;
  std::string scratch_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace pp
