// Turns its object slowly about the world's vertical axis: a drone's stand in the hangar.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class Turntable : public Component {
 public:
  void Update() override;

  float degreesPerSecond = 14.0f;  // positive turns clockwise seen from above
};

}  // namespace pp
