/*
 * Drives two looping sources from polled state. Start sets loops and volumes and finds the clock
 * and warning text; Update then turns the flight's state into one flag per sound, which UpdateWind
 * ramps into a volume and UpdateWarning into play or stop. Either source may be missing.
 */
#include "flight/FlightSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flight/DroneProperties.h"
#include "flight/FlightClock.h"
#include "landing/TextManager.h"

namespace pp {

void FlightSounds::Start() {
  clock_ = &scene().GetOrAddModule<FlightClock>();
  if (GameObject* warn = scene().FindWithTag(kWarningTag))
    warningText_ = warn->GetComponent<TextManager>();
  if (wind) {
    wind->SetLoop(true);
    wind->SetVolume(0.0f);
  }
  if (warning) {
    warning->SetLoop(true);
    warning->SetVolume(kWarningVolume);
  }
}

DroneProperties* FlightSounds::Drone() {
  // Looked up again each frame until an ancestor carries the component, since Start may run before
  // the camera is parented.
  if (!drone_) {  // the manager parents the camera to the chosen drone at its start
    for (Transform* t = transform().parent(); t && !drone_; t = t->parent())
      drone_ = t->gameObject().GetComponent<DroneProperties>();
  }
  return drone_.get();
}

void FlightSounds::Update() {
  const float dt = services().time ? services().time->deltaTime() : 0.0f;
  const DroneProperties* drone = Drone();
  if (clock_ && clock_->paused()) {  // the quit question: silence, both start over after it
    // A pretended full second outlasts both the 0.8 s fade and the 0.15 s hold, so one call stops
    // each source.
    UpdateWind(false, 1.0f);
    UpdateWarning(false, 1.0f);
    return;
  }
  UpdateWind(drone && drone->droneWindAffected, dt);
  UpdateWarning(warningText_ && warningText_->IsMessageActive(), dt);
}

void FlightSounds::UpdateWind(bool gust, float dt) {
  AudioSource* source = wind.get();
  if (!source) return;
  if (!source->isPlaying()) windLevel_ = 0.0f;  // a view switch stopped it: it starts over
  const float target = gust ? kWindVolume : 0.0f;
  // The step is a share of full volume: a 0.1 s frame in a gust adds 0.6 * 0.1 / 0.3 = 0.2,
  // reaching full in three.
  const float step = kWindVolume * dt / (gust ? kWindFadeIn : kWindFadeOut);
  windLevel_ = windLevel_ < target ? std::min(target, windLevel_ + step)
                                   : std::max(target, windLevel_ - step);
  if (windLevel_ > 0.0f) {
    if (!source->isPlaying()) source->Play();
    source->SetVolume(windLevel_);
  } else if (source->isPlaying()) {
    source->Stop();  // faded out: the voice goes back to the mixer
  }
}

void FlightSounds::UpdateWarning(bool shown, float dt) {
  AudioSource* source = warning.get();
  if (!source) return;
  // Counts time since the warning was last seen, so a gap of up to 0.15 s doesn't cut the beep.
  warningOffFor_ = shown ? 0.0f : warningOffFor_ + dt;
  if (shown) {
    if (!source->isPlaying()) source->Play();
  } else if (warningOffFor_ > kWarningHold && source->isPlaying()) {
    source->Stop();
  }
}

}  // namespace pp
