// Lets a crashed drone come to rest on what it hit. The scenery only senses the drone (its
// colliders are triggers), so a wreck would otherwise fall through roofs and the ground, out of
// the crash camera's sight. At the crash the wreck steps back to where it last flew clear of the
// obstacle (not half inside a wall); from then on, each frame it is kept from sinking below the
// drawn surface under it (found as its shadow finds it): it falls until it lies on a roof, the
// ground or whatever is below, and stays there.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class DroneProperties;
class RigidBody;

class WreckRest final : public Component {
 public:
  float probe = 2.0f;    // how far above itself it looks for the surface it may have sunk into
  float backOff = 2.0f;  // how far back along its path the wreck steps at the crash, at most

  void Awake() override;
  void LateUpdate() override;

 private:
  Vec3 StepBack(const Vec3& hit) const;

  DroneProperties* props_ = nullptr;
  RigidBody* body_ = nullptr;
  float legs_ = 0;  // from the drone's origin down to its lowest drawn point
  static constexpr int kTrail = 8;
  Vec3 trail_[kTrail];  // the last frames' positions, newest at trailHead_
  int trailHead_ = 0;
  int trailCount_ = 0;
  bool steppedBack_ = false;
};

}  // namespace pp
