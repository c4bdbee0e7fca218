// Where a laid-out UI element is: its rectangle in its own space (origin at its pivot, in canvas
// units) and the map from that space to screen pixels (origin bottom-left).
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/ui/Affine2D.h"

namespace pp {

struct UiPlacement {
  Affine2D toScreen;
  Rect rect;  // own space: x = -pivot.x * width, y = -pivot.y * height

  bool degenerate() const {  // squashed to nothing (a scale of 0): neither drawn nor hit
    const float det = toScreen.determinant();
    return det > -1e-12f && det < 1e-12f;
  }
  Vec2 ScreenCenter() const { return toScreen.Apply(rect.center()); }
  bool ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return toScreen.Invert(screen, local) && rect.Contains(local);
  }
};

}  // namespace pp
