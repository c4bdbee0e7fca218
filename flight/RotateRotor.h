// Spins one rotor of a drone model about its own z axis until the battery runs empty.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class RotateRotor : public Component {
 public:
  bool rotationEnabled = true;
  float rotationSpeed = 1000;  // degrees per second
  bool ccw = false;            // set by the scene builder: spin in the negative sense

  // Stops this rotor where it is, for the rest of the scene.
  void StopRotors();

  void Update() override;
};

}  // namespace pp
