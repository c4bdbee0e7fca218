/*
 * Builds gradient paints and finds the colour at a point by reducing either gradient to one
 * fraction t, clamped to 0..1 before the two colours are mixed.
 */
#include "engine/paint/Paint.h"

#include <algorithm>
#include <cmath>

namespace pp {

Paint Paint::Linear(Vec2 start, Color from, Vec2 end, Color to) {
  Paint p;
  p.kind = Kind::Linear;
  p.start = start;
  p.end = end;
  p.from = from;
  p.to = to;
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.start = centre;
  p.radius = radius;
  p.from = inner;
  p.to = outer;
  return p;
}

Color Paint::At(Vec2 p) const {
  float t = 0;
  if (kind == Kind::Linear) {
    const Vec2 axis = end - start;
    const float len2 = axis.x * axis.x + axis.y * axis.y;
    // Projects the point onto the axis: from (0, 0) to (10, 0), x = 4 gives 40 / 100 = 0.4.
    // Coincident ends give 0, the starting colour.
    t = len2 > 0 ? ((p.x - start.x) * axis.x + (p.y - start.y) * axis.y) / len2 : 0;
  } else if (kind == Kind::Radial) {
    const float dx = p.x - start.x, dy = p.y - start.y;
    t = radius > 0 ? std::sqrt(dx * dx + dy * dy) / radius : 1;
  } else {
    return from;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace pp
