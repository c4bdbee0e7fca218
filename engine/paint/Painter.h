// A CPU canvas that paints antialiased flat shapes for sprites made in code. Pixels accumulate as
// premultiplied floats and shapes composite "over" what is there; the same calls always give the
// same pixels. Coordinates are pixels with the origin at the TOP-left and y growing downwards (the
// texture's row order); pixel (i, j) covers [i, i+1] x [j, j+1]. Angles are degrees measured
// clockwise from straight up, like a clock's hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/paint/Paint.h"
#include "engine/render/Color.h"

namespace pp {

class Painter {
 public:
  enum class Blend {
    Over,   // the shape covers what lies under it
    Erase,  // the shape's alpha cuts a hole (its colour is ignored)
  };

  Painter(int width, int height);  // transparent; throws std::invalid_argument unless both > 0
  Painter(Painter&&) noexcept;     // moves the pixels; no copies (a canvas is big)
  Painter& operator=(Painter&&) noexcept;  // the same by assignment
  ~Painter();
  // Starts over as a transparent canvas of that size, keeping the memory it already holds: one
  // painter reused for many pictures costs no allocation after the largest.
  void Reset(int width, int height);

  int width() const { return width_; }    // in pixels
  int height() const { return height_; }  // in pixels
  void Clear(Color c = Color::Clear());   // every pixel set to c
  Blend blend() const { return blend_; }  // Over unless set
  void SetBlend(Blend b) { blend_ = b; }  // how the following shapes combine

  // Filled shapes.
  void FillRect(Rect r, const Paint& paint);  // r.x, r.y is the top-left corner here
  void FillRoundedRect(Rect r, float radius, const Paint& paint);  // radius clamped to half a side
  void FillCircle(Vec2 centre, float radius, const Paint& paint);  // a disc
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);   // radii along x and y
  void FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint);  // annulus
  // A slice of a ring between two angles, clockwise from `fromDeg`; innerRadius 0 is a pie slice.
  void FillSector(Vec2 centre, float outerRadius, float innerRadius, float fromDeg, float toDeg,
                  const Paint& paint);
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);  // convex or concave
  // Several contours filled as one with the nonzero rule: reversed contours cut holes.
  void FillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& paint);

  // Strokes, centred on the outline; lines have round caps and round joins.
  void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);  // a to b, round caps
  void StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint,
                      bool closed = false);  // closed: back to the first point; no overlaps darken
  void StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint);  // an outline
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);  // an outline
  void StrokeArc(Vec2 centre, float radius, float fromDeg, float toDeg, float width,
                 const Paint& paint);  // clockwise from fromDeg, round caps

  // Paints what `shape` draws as a soft shadow: its alpha blurred by `blur` (about one standard
  // deviation, pixels), moved by `offset` (whole pixels) and filled with `color`.
  void DropShadow(const std::function<void(Painter&)>& shape, Vec2 offset, float blur, Color color);
  // The shape over its own shadow, as DropShadow then the shape; the shape is painted once, on a
  // layer of its own, so its Erase cuts only into itself.
  void DrawWithShadow(const std::function<void(Painter&)>& shape, Vec2 offset, float blur,
                      Color color);
  void Draw(const Painter& layer, float opacity = 1);  // composites a layer of the same size over
  void Blur(float blur);  // blurs the whole canvas (premultiplied, so colours stay clean)

  // Reading the result.
  Color Pixel(int x, int y) const;  // straight alpha; throws std::out_of_range outside
  float Alpha(int x, int y) const;  // throws std::out_of_range outside
  // Straight-alpha RGBA8 rows, top row first, into `out` with `stride` bytes between rows.
  void CopyRgba8(uint8_t* out, int stride) const;

  static Vec2 Direction(float angleDeg);  // unit vector of an angle (0 up, 90 right)

 private:
  struct Box {
    int x0, y0, x1, y1;  // pixel range, x1 and y1 excluded
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  Box BoxOf(float minX, float minY, float maxX, float maxY) const;  // grown by a pixel, clipped
  // The box around the part of a ring between two angles (clockwise), grown by `grow`.
  Box SweepBox(Vec2 centre, float outerRadius, float innerRadius, float fromDeg, float toDeg,
               float grow) const;
  void Touch(const Box& box);  // grows dirty_ to hold box
  template <class Distance>
  void FillDistance(const Box& box, const Distance& signedDistance, const Paint& paint,
                    bool tiles = true);  // tiles: see ForEachCovered
  template <class Distance>
  void MaskDistance(const Box& box, const Distance& signedDistance);  // max into mask_
  void CompositeMask(const Box& box, const Paint& paint);  // mask_ over box, then cleared
  void Cover(int x, int y, float coverage, const Paint& paint);
  void ShadowOf(const Painter& layer, Vec2 offset, float blur, Color color);
  std::unique_ptr<Painter> TakeLayer();                 // a clear layer of this size
  void AccumulateEdge(Vec2 p0, Vec2 p1, int w, int h);  // a polygon edge's area into accum_

  int width_;
  int height_;
  Blend blend_ = Blend::Over;
  Box dirty_{0, 0, 0, 0};      // holds every pixel that may be other than clear
  std::vector<float> pixels_;  // premultiplied r, g, b, a per pixel
  std::vector<float> mask_;    // scratch coverage, one float per pixel, kept all zero between uses
  std::vector<float> accum_;   // polygon scratch: signed area per pixel, summed along rows
  std::vector<float> blurData_, blurOther_, blurSums_;  // shadow scratch
  std::unique_ptr<Painter> layer_;  // kept for the next shadow; taken out while in use
};

}  // namespace pp
