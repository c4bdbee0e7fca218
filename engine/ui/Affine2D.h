// A 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty): how a UI rectangle's own space lands
// on the screen.
#pragma once

#include "engine/math/MathTypes.h"

namespace pp {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D operator*(const Affine2D& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // Screen point back into own space; false when the map squashes the plane (a scale of 0).
  bool Invert(Vec2 p, Vec2& out) const {
    const float det = determinant();
    if (det > -1e-12f && det < 1e-12f) return false;
    const float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
  }
};

}  // namespace pp
