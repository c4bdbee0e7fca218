// A tap for every button of its scene: hooks the scene's event system, so any button a finger
// fires plays the clip, whatever handler its builder bound. The tap is the mixer's own voice, not
// the scene's: one that leads to another scene still rings out while that scene loads.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace pp {

class ButtonTapSound : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 0.5f;  // before the master volume, as every source

  void Awake() override;
  void OnDestroy() override;

  void Play();  // the tap, as a button fires it; a tap still ringing makes way

 private:
  AudioSystem* audio_ = nullptr;  // the system holding last_
  VoiceHandle last_;
};

}  // namespace pp
