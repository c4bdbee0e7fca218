// Sets a drone that has touched down onto the pad's rings. The pad's trigger is entered a little
// above the rings, and the touchdown stops the drone right there; from that moment the drone
// sinks (no faster than it came down, nor slower than minSpeed) and levels out, keeping its
// heading, until its skids lie on the pad's top. It lives on the pad; the touchdown hands it the
// drone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pp {

class PadRest final : public Component {
 public:
  float minSpeed = 2.0f;    // units a second
  float levelRate = 10.0f;  // how fast the tilt goes, a share of what is left per second

  // Starts setting the drone down onto the pad whose drawn top is found under this object.
  void Settle(GameObject& drone, float sinkSpeed);
  bool settling() const { return static_cast<bool>(drone_); }

  void LateUpdate() override;

 private:
  Ref<GameObject> drone_;
  float speed_ = 0;
  float top_ = 0;  // the pad's top, world height
};

}  // namespace pp
