// How a canvas's reference layout fits the screen: the scale blends the width and height ratios
// in log space (match 0 follows the width, 1 the height, 0.5 both equally). A canvas without an
// enabled scaler lays out one unit to one pixel.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }

  float ScaleFor(int screenWidth, int screenHeight) const;  // screen pixels per canvas unit

 private:
  Vec2 reference_{1280, 720};
  float match_ = 0.5f;
};

}  // namespace pp
