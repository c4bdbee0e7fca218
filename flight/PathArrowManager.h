// Keeps the on-screen path arrow pointing at the landing pad, world up kept as up.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class PathArrowManager : public Component {
 public:
  Ref<GameObject> arrow;      // set by the scene builder; its forward axis is the pointer
  Vec3 arrowLookAt{0, 0, 0};  // kept for the scene layout; the arrow aims at the pad itself

  void Update() override;
};

}  // namespace pp
