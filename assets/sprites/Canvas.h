// A cairo canvas for the pictures the build-time tools draw: antialiased flat shapes, gradients
// and soft shadows. Coordinates are pixels with the origin at the TOP-left and y growing downwards;
// angles are degrees measured clockwise from straight up, like a clock's hand.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {
namespace build {

// How a shape is coloured: one colour, or a linear or radial gradient between two colours whose
// ends clamp past the gradient. Points are in the canvas's pixels.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();
  Color to = Color::White();
  Vec2 start{0, 0};  // linear: where `from` is; radial: the centre
  Vec2 end{0, 0};    // linear: where `to` is
  float radius = 0;  // radial: the distance at which `to` is reached

  Paint() = default;
  Paint(Color c) : from(c), to(c) {}  // implicit: a colour paints as itself
  static Paint Linear(Vec2 start, Color from, Vec2 end, Color to);
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
};

class Canvas {
 public:
  Canvas(int width, int height);  // transparent; throws std::invalid_argument unless both > 0
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();
  void Reset(int width, int height);  // a transparent canvas of that size

  int width() const { return width_; }
  int height() const { return height_; }
  void Clear();  // every pixel transparent

  // Filled shapes.
  void FillRect(Rect r, const Paint& paint);  // r.x, r.y is the top-left corner
  void FillRoundedRect(Rect r, float radius, const Paint& paint);  // radius clamped to half a side
  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  void FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint);
  // A slice of a ring between two angles, clockwise from `fromDeg`; innerRadius 0 is a pie slice.
  void FillSector(Vec2 centre, float outerRadius, float innerRadius, float fromDeg, float toDeg,
                  const Paint& paint);
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  // Several contours filled as one with the nonzero rule: reversed contours cut holes.
  void FillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& paint);

  // Strokes, centred on the outline, with round caps and round joins.
  void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);
  void StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint,
                      bool closed = false);
  void StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint);
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  void StrokeArc(Vec2 centre, float radius, float fromDeg, float toDeg, float width,
                 const Paint& paint);  // clockwise from fromDeg

  // Paints what `shape` draws as a soft shadow: its alpha blurred by `blur` (about one standard
  // deviation, pixels), moved by `offset` (whole pixels) and filled with `color`.
  void DropShadow(const std::function<void(Canvas&)>& shape, Vec2 offset, float blur, Color color);
  // The shape over its own shadow; the shape is drawn once, on a layer of its own.
  void DrawWithShadow(const std::function<void(Canvas&)>& shape, Vec2 offset, float blur,
                      Color color);
  void Blur(float blur);  // blurs the whole canvas (premultiplied, so colours stay clean)

  // Straight-alpha RGBA8 rows, top row first.
  std::vector<uint8_t> Rgba() const;

  static Vec2 Direction(float angleDeg);  // unit vector of an angle (0 up, 90 right)

 private:
  void Fill(const Paint& paint);  // the current path, nonzero rule
  void Stroke(float width, const Paint& paint);
  void SetSource(const Paint& paint);
  void RoundedRectPath(Rect r, float radius);
  void ShadowOf(const Canvas& layer, Vec2 offset, float blur, Color color);

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace build
}  // namespace pp
