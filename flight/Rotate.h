// Spins a scenery decoration about its own y axis.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pp {

class Rotate : public Component {
 public:
  Ref<GameObject> rotateObject;  // set by the scene builder
  bool rotationEnabled = true;   // nothing turns it off
  float rotationSpeed = 10;      // degrees per second

  void Update() override;
};

}  // namespace pp
