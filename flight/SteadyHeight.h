// The steady-height assist, a choice in the settings (off unless the player turns it on): while
// neither rotor-speed zone is held, the rotor speed eases back to the hover speed, so a tap down
// becomes a short sink that ends by itself. Off, it does nothing and the controls are unchanged.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class ControlInput;

class SteadyHeight final : public Component {
 public:
  // Rotor speed regained per second while easing: a short tap's change comes back in a blink.
  static constexpr float kEasePerSecond = 0.15f;

  bool enabled() const { return on_; }  // the saved choice, read at scene start

  void Start() override;
  void Update() override;  // after ControlInput's, which it follows on the same object

 private:
  bool on_ = false;
  ControlInput* controls_ = nullptr;
};

}  // namespace pp
