// Turns the crash camera onto the wreck. The crash sequence puts the camera above the drone (or
// above the pad for a too-fast touchdown) and leaves its heading to this: every frame the camera
// looks at the drone with a slight tilt that sets the wreck in the lower middle of the picture,
// between the banner and the crash panel at the top, with the picture's top toward where the drone's nose pointed; its lens
// narrows with the distance so the drone reads at about the same size while it falls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class CrashCameraAim final : public Component {
 public:
  Ref<GameObject> target;     // the wreck; when unset, the flown drone of the flight controls
  float frameHeight = 15.0f;  // world units the picture's height spans at the wreck's distance
  float minFieldOfView = 6.0f;
  float maxFieldOfView = 60.0f;
  float wreckScreenY = 0.36f;  // where the wreck sits, as a fraction of the height from the bottom

  void LateUpdate() override;

 private:
  GameObject* Target();
  bool headingKept_ = false;
  Vec3 heading_{-1, 0, 0};  // the drone's nose, level, when the crash view opened
};

}  // namespace pp
