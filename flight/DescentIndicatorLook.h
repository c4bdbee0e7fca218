// The descent indicator's colour: its fill turns from green to amber to red as the descent nears
// the crash limit (the indicator's 0.8, 40 units per second), read from the slider every frame
// after the flight model has set it; the fill is recoloured only when its band changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace pp {

class Image;
class Slider;

class DescentIndicatorLook : public Component {
 public:
  static constexpr float kAmberFrom = 0.5f;  // 25 units per second down
  static constexpr float kRedFrom = 0.7f;    // 35: five short of the limit
  static constexpr float kLimit = 0.8f;      // 40: faster than this at the pad is a crash

  void LateUpdate() override;

  Ref<Slider> slider;
  Ref<Image> fill;
  Color safe = Color::FromBytes(70, 196, 96);
  Color nearing = Color::FromBytes(255, 170, 30);
  Color danger = Color::FromBytes(240, 60, 56);

 private:
  int band_ = -1;  // none set yet
};

}  // namespace pp
