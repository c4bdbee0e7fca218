/*
 * Runs the flight's battery down one segment at a time and shows the remaining count as a picture.
 * Start picks the drone, finds the objects to watch and starts the timer; Update then compares the
 * time since the last segment with the drone's table entry. Reaching zero stops the rotors and
 * tells the drone its battery is empty, while a crash or landing ends the counting first.
 */
#include "flight/BatteryManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "flight/DroneProperties.h"
#include "flight/FlightClock.h"
#include "flight/RotateRotor.h"
#include "landing/LandingPoint.h"
#include "state/Keys.h"

namespace pp {

void BatteryManager::StopBatteryCounter() { batteryCounterEnabled = false; }

void BatteryManager::Start() {
  currentDrone = services().store->GetInt(keys::kCurrentDrone);
  clock_ = &scene().GetOrAddModule<FlightClock>();
  initTime = clock_->now();
  batteryCounterEnabled = true;
  GameObject* status = scene().FindWithTag("BatteryStatus");
  batterySprite = status != nullptr ? status->GetComponent<Image>() : nullptr;
  const std::string name = "drone" + std::to_string(currentDrone);
  GameObject* flown = scene().Find(name);
  flown_ = flown != nullptr ? flown->GetComponent<DroneProperties>() : nullptr;
  GameObject* pad = scene().FindWithTag("cylinder");
  pad_ = pad != nullptr ? pad->GetComponent<LandingPoint>() : nullptr;
}

// A drone or pad that was not found, or no longer exists, counts as not finished, so the battery
// keeps running without it.
bool BatteryManager::FlightOver() const {
  const DroneProperties* dp = flown_.get();
  const LandingPoint* lp = pad_.get();
  return (dp && dp->droneCrashed) || (lp && lp->collisionTrigered);
}

void BatteryManager::Update() {
  if (!batteryCounterEnabled) return;
  if (FlightOver()) {  // a touchdown or a crash is final: no battery crash on its screen
    StopBatteryCounter();
    return;
  }
  if (currentDrone < 1 || currentDrone > static_cast<int>(droneBatteryTime.size()))
    return;  // no such drone: no table row
  const float now = clock_ ? clock_->now() : services().time->time();
  // Drone numbers start at 1 and table rows at 0. At most one segment goes per frame, and the
  // overshoot is not carried over: with a 10 second segment noticed at 10.02, the next one ends
  // after 20.02.
  if (now - initTime > droneBatteryTime[static_cast<size_t>(currentDrone - 1)]) {
    --batteryPadalu;
    UpdateBatteryImage(batteryPadalu);
    initTime = now;  // the next segment is timed from here
    // Tests for exactly zero, so a count that goes on to -1 does not stop the drone a second time.
    if (batteryPadalu == 0) StopDrone();
  }
}

void BatteryManager::UpdateBatteryImage(int padalu) {
  // The index is the number of segments left, so the order of this array matters: 0 is the empty
  // picture and 4 the fullest.
  const Sprite* pictures[] = {&battery0, &batteryI, &batteryII, &batteryIII, &batteryIV};
  if (padalu < 0 || padalu > 4) return;  // past empty the picture stays
  if (Image* image = batterySprite.get()) image->SetSprite(*pictures[padalu]);
}

void BatteryManager::StopDrone() {
  std::vector<GameObject*> rotors;  // once per flight, not per frame
  scene().FindAllWithTag("Rotor", rotors);
  for (GameObject* rotor : rotors) {
    if (auto* spin = rotor->GetComponent<RotateRotor>()) spin->StopRotors();
  }
  const std::string name = "drone" + std::to_string(services().store->GetInt(keys::kCurrentDrone));
  // Looked up afresh by name; if the object or its properties are absent, only the rotors are
  // stopped.
  if (GameObject* d = scene().Find(name)) {
    if (auto* dp = d->GetComponent<DroneProperties>()) dp->BatteryEmpty();
  }
}

}  // namespace pp
