// The drone's height over whatever lies below it, in whole metres, on a HUD label: the cue that
// says how far the roof or ground still is. It reads the drone's shadow, which finds that surface
// each frame, and rewrites the label only when the number changes.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class BlobShadow;
class ControlInput;
class Text;

class HeightReadout final : public Component {
 public:
  void Start() override;
  void LateUpdate() override;  // after the shadow has found the surface this frame

 private:
  Text* label_ = nullptr;
  ControlInput* controls_ = nullptr;
  int shown_ = -1;  // the metres on the label; -1 blank
};

}  // namespace pp
