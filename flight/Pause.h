// The pause button's handler: pauses the flown drone, also after a crash or the landing.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class Pause : public Component {
 public:
  // Pause camera on and the drone's body frozen.
  void OnGamePause();
};

}  // namespace pp
