// A column of light over the landing pad, so the pad can be found from the start height, where
// the pad itself is a few pixels across. It shows while the flight camera is far from the pad and
// fades out on the last approach, so the pad and the drone's shadow read clearly at touchdown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pp {

class MeshRenderer;

class PadBeacon final : public Component {
 public:
  Ref<GameObject> viewer;   // the flight camera; the beacon hides when it is gone
  float hiddenWithin = 18;  // horizontal distance to the pad at which it has faded out
  float fullFrom = 45;      // and beyond which it shows at full strength
  float strength = 0.32f;   // the column's opacity at full strength

  void Start() override;
  void LateUpdate() override;

 private:
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace pp
