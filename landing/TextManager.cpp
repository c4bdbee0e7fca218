/*
 * Pulses the font size of one text object while a message is active. ActivateMessage stamps the
 * start time and Update compares the clock with it each frame, until the life runs out or
 * DeactivateMessage clears the flag; both ways end in a reset to the size that Start read.
 */
#include "landing/TextManager.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace pp {
namespace {

Text* TextOf(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

void TextManager::Start() {
  if (Text* text = TextOf(message)) MessageSizeInit = text->fontSize();
}

void TextManager::ActivateMessage() {
  if (isMessageActivated) return;  // an active message keeps its timer
  isMessageActivated = true;
  MessageTimeInit = services().time->time();
  if (Text* text = TextOf(message)) text->SetFontSize(MessageSizeInit);
}

void TextManager::DeactivateMessage() {
  if (Text* text = TextOf(message)) text->SetText("");
  isMessageActivated = false;
}

void TextManager::Update() {
  Text* text = TextOf(message);
  const float t = services().time->time() - MessageTimeInit;
  const float life = MessageLifeTime;
  if (effectType == 0 && isMessageActivated && t <= life && text) {
    // With a life of 3, t = 0.5 only grows, t = 1.5 grows and shrinks by one, and t = 2.5 only
    // shrinks.
    if (t >= 0 && t <= life / 3 * 2) text->SetFontSize(text->fontSize() + 1);
    if (t > life / 3 && t <= life)
      text->SetFontSize(text->fontSize() - 1);  // middle third: both, so it holds
  }
  if (t > life || !isMessageActivated) {
    isMessageActivated = false;
    if (text) text->SetFontSize(MessageSizeInit);
  }
}

}  // namespace pp
