#include "scenes/ButtonTapSound.h"

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/ui/EventSystem.h"

namespace pp {

void ButtonTapSound::Awake() {
  scene().GetOrAddModule<EventSystem>().onButtonClick = [this] { Play(); };
}

void ButtonTapSound::OnDestroy() {
  if (auto* events = scene().module<EventSystem>()) events->onButtonClick = nullptr;
  // Without a device nothing would ever finish the voice: it goes with the scene instead.
  if (audio_ && !audio_->available()) audio_->StopVoice(last_);
}

void ButtonTapSound::Play() {
  AudioSystem* audio = services().audio;
  if (!audio || !clip) return;
  if (audio_) audio_->StopVoice(last_);  // at most one tap voice at a time
  audio_ = audio;
  last_ = audio->StartVoice(clip, VoiceParams{1.0f, volume, false});
}

}  // namespace pp
