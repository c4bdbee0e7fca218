/*
 * Turns the object about z each frame until StopRotors clears the flag.
 */
#include "flight/RotateRotor.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace pp {

void RotateRotor::StopRotors() { rotationEnabled = false; }

void RotateRotor::Update() {
  if (!rotationEnabled) return;
  // At 1000 degrees per second, a 0.02 s frame turns 20.
  const float step = rotationSpeed * services().time->deltaTime();
  transform().Rotate(Vec3(0, 0, 1), ccw ? -step : step);
}

}  // namespace pp
