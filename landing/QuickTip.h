// The menu's hint banner: slides in from the right, stays a few seconds, slides out again. It sits
// on "QuickTipDialog", moves that object's local x and writes the text of "QuickTipText".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class QuickTip : public Component {
 public:
  // Slides the banner in and restarts its wait before sliding out.
  void ActivateQuickTipAnimation();
  // Slides the banner out at once.
  void DeactivateQuickTipAnimation();
  // Sets the banner's text.
  void SetQuickTipText(const std::string& quickTipText);

  void Start() override;
  void Update() override;

  bool animationActivated = false;
  float animationStep = 1000;  // sliding speed, UI units per second
  float actualPositionX = 0;   // current local x, read at scene start
  Vec3 initPosition{0, 0, 0};  // local position at scene start; y and z stay while sliding
  float initTime = 0;          // game clock at the last activation
  float delayTime = 3;         // seconds from activation to sliding out
};

}  // namespace pp
