// How a painted shape is coloured: one colour, or a linear or radial gradient between two colours.
// Points are in the painter's pixels (origin top-left, y down).
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();  // the solid colour; a gradient's colour at its start
  Color to = Color::White();    // a gradient's colour at its end
  Vec2 start{0, 0};             // linear: where `from` is; radial: the centre
  Vec2 end{0, 0};               // linear: where `to` is
  float radius = 0;             // radial: the distance at which `to` is reached

  Paint() = default;
  Paint(Color c) : from(c), to(c) {}  // implicit: a colour paints as itself
  static Paint Linear(Vec2 start, Color from, Vec2 end, Color to);  // colours clamp past the ends
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
  Color At(Vec2 p) const;  // the straight-alpha colour at a point
};

}  // namespace pp
