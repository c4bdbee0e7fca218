/*
 * Nudges the drone's rotor speed toward hover on frames when altitude control is active and
 * neither rotor zone is touched.
 */
#include "flight/SteadyHeight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "state/Keys.h"

namespace pp {

void SteadyHeight::Start() {
  // Read once, so a setting changed later takes effect at the next Start.
  on_ = services().store->GetInt(keys::kKvSteadyHeight) == 1;
  controls_ = gameObject().GetComponent<ControlInput>();
}

void SteadyHeight::Update() {
  if (!on_ || !controls_ || !controls_->altitudeActive) return;
  if (controls_->zoneTouched(ControlInput::kRotorUp) ||
      controls_->zoneTouched(ControlInput::kRotorDown)) {
    return;  // the player's finger decides
  }
  GameObject* drone = controls_->drone.get();
  DroneProperties* dp = drone ? drone->GetComponent<DroneProperties>() : nullptr;
  if (!dp) return;
  // Scaled by frame time: a 0.02 s frame passes 0.15 * 0.02 = 0.003.
  dp->EaseRpmToward(DroneProperties::kHoverRpm, kEasePerSecond * services().time->deltaTime());
}

}  // namespace pp
