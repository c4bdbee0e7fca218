#include "flight/Rotate.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace pp {

void Rotate::Update() {
  if (!rotationEnabled) return;
  GameObject* target = rotateObject.get();
  if (target == nullptr) return;  // a destroyed decoration simply stops
  target->transform().Rotate(Vec3(0, 1, 0), rotationSpeed * services().time->deltaTime());
}

}  // namespace pp
