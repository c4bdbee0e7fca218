/*
 * Scales each turn by the frame's time, so speed doesn't depend on frame rate.
 */
#include "scenes/menu/Turntable.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace pp {

void Turntable::Update() {
  transform().Rotate(Vec3(0, degreesPerSecond * services().time->deltaTime(), 0), Space::World);
}

}  // namespace pp
