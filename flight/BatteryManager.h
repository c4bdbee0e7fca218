// The battery countdown of a flight: five segments, one used up after each interval of the flown
// drone's segment time; the last one stops the rotors and crashes the drone with the battery
// message. It stops for good once the flight is over (a crash, or the pad's touchdown), so a
// landing or crash screen never turns into an empty battery. Timed by the flight clock, it stands
// still while the quit question is open.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace pp {

class DroneProperties;
class FlightClock;
class Image;
class LandingPoint;

class BatteryManager : public Component {
 public:
  // Switches the countdown off for the rest of the scene; the picture stays as it is.
  void StopBatteryCounter();

  void Start() override;
  void Update() override;

  Sprite battery0;  // pictures by segments left, set by the scene builder
  Sprite batteryI;
  Sprite batteryII;
  Sprite batteryIII;
  Sprite batteryIV;
  Sprite batteryV;     // full: the scene starts with it shown; the countdown never sets it
  float initTime = 0;  // flight clock when the current segment began
  int currentDrone = 0;
  int batteryPadalu = 5;  // segments left
  bool batteryCounterEnabled = false;
  std::array<float, 7> droneBatteryTime{15, 20, 25, 25,
                                        25, 35, 55};  // seconds per segment, index drone - 1
  Ref<Image> batterySprite;  // the image of the object tagged "BatteryStatus"

 private:
  bool FlightOver() const;  // the drone crashed or the pad took its touchdown
  void UpdateBatteryImage(int padalu);
  void StopDrone();  // every rotor stops, then the drone crashes with the battery message

  Ref<DroneProperties> flown_;  // the flown drone's flight model and the pad, found at start
  Ref<LandingPoint> pad_;
  FlightClock* clock_ = nullptr;  // lives as long as the scene
};

}  // namespace pp
