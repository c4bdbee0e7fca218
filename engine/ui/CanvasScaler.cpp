/*
 * Blends the two screen-to-reference ratios into one scale, falling back to 1 when a size is not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace pp {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (screenWidth <= 0 || screenHeight <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1.0f;
  const float m = std::clamp(match_, 0.0f, 1.0f);
  const float logW = std::log2(static_cast<float>(screenWidth) / reference_.x);
  const float logH = std::log2(static_cast<float>(screenHeight) / reference_.y);
  // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, so the scale is 1.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace pp
