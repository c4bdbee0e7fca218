/*
 * Keeps a line of filtered UTF-8 text and mirrors it into its text component and placeholder. Text
 * enters by Assign, which rebuilds it whole, or by ApplyTyping, which edits its end; both apply
 * the same filter and limit, then call Refresh before onValueChanged, so handlers find the display
 * up to date. Selection drives the focus, and LateUpdate refreshes again each frame.
 */
#include "engine/ui/InputField.h"

#include "engine/text/Font.h"
#include "engine/ui/Text.h"

namespace pp {
namespace {

// Each branch writes one more byte: U+00E9 is below 0x800 and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool Accepts(InputField::ContentType type, char32_t c) {
  if (type == InputField::ContentType::DigitsOnly) return c >= U'0' && c <= U'9';
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);  // one line: no control characters
}

size_t CountCodepoints(std::string_view s) {  // the text is kept as valid UTF-8
  size_t n = 0;
  // Continuation bytes have the top bits 10, so counting the other bytes counts characters.
  for (char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void InputField::SetText(std::string_view utf8) { Assign(utf8, true); }

void InputField::Assign(std::string_view utf8, bool notify) {
  // Rebuilt through the same filter as typing, so the text is always valid, short enough UTF-8.
  scratch_.clear();
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextCodepoint(utf8, pos);
    if (!Accepts(contentType_, c)) continue;
    // The limit is tested after the filter, so rejected characters use none of it: with digits
    // only and a limit of 3, "1a234" becomes "123".
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    AppendUtf8(scratch_, c);
    ++count;
  }
  // Equal text ends here without a callback, so a handler that sets the same text again does not
  // recurse.
  if (scratch_ == text_) return;
  text_.swap(scratch_);
  Refresh();
  if (notify && onValueChanged) onValueChanged(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Assign(text_, true);  // safe: Assign reads all of it before replacing it
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  Assign(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Refresh();
}

void InputField::ApplyTyping(std::string_view typedUtf8, int backspaces) {
  if (!isFocused() || (typedUtf8.empty() && backspaces <= 0)) return;
  bool changed = false;
  size_t count = CountCodepoints(text_);
  for (size_t pos = 0; pos < typedUtf8.size();) {
    const char32_t c = NextCodepoint(typedUtf8, pos);
    if (!Accepts(contentType_, c)) continue;
    // This ends the typing only; the backspaces still apply. At a limit of 3, "abc" with "d" typed
    // and one backspace becomes "ab".
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    AppendUtf8(text_, c);
    ++count;
    changed = true;
  }
  for (int i = 0; i < backspaces && !text_.empty(); ++i) {
    size_t end = text_.size() - 1;  // back over continuation bytes to the sequence's lead byte
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    changed = true;
  }
  if (!changed) return;
  Refresh();
  if (onValueChanged) onValueChanged(text_);
}

void InputField::OnSelect() {
  focused_ = true;
  Refresh();
}

void InputField::OnDeselect() {
  const bool was = focused_;
  // Focus is dropped before the callback, so onEndEdit sees an unfocused field, and only a field
  // that had focus reports an end.
  focused_ = false;
  Refresh();
  if (was && onEndEdit) onEndEdit(text_);
}

void InputField::OnEnabledChanged() {
  Selectable::OnEnabledChanged();
  Refresh();
}

// isFocused also depends on IsInteractable, so the caret is brought up to date here even when no
// setter ran.
void InputField::LateUpdate() { Refresh(); }

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) {
    t->SetText(text_);
    t->SetCaretVisible(isFocused());
  }
  // Only a live field decides: a hidden field leaves its placeholder as its dialog set it.
  if (Graphic* p = placeholder_.get(); p && isActiveAndEnabled()) p->SetEnabled(text_.empty());
}

}  // namespace pp
