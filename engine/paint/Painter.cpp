/*
 * Rasterises antialiased shapes, strokes and shadows into a float RGBA canvas whose colours are
 * stored premultiplied by alpha. Simple shapes are described by a signed distance that
 * FillDistance turns into coverage, polygons and paths sum signed edge areas instead, and
 * polylines gather their segments in a mask first. These routes end in Cover, which blends one
 * pixel, while shadows and layers blend their regions directly. Code that paints must widen
 * dirty_, because Reset, Draw, ShadowOf and CopyRgba8 look only inside that box and take
 * everything outside it to be zero.
 */
#include "engine/paint/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pp {

namespace {

void Zero(std::vector<float>& v, size_t n) {  // resized and cleared with one memset
  // resize alone would keep the old values of elements that already existed, so the memset covers
  // the whole vector, not just the new part.
  v.resize(n);
  std::memset(v.data(), 0, n * sizeof(float));
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Clamping t to the segment makes points past an end measure to that end, which gives strokes
// their round caps. A segment of zero length takes t = 0 and measures to a, so it draws as a dot.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(ap - ab * t);
}

// Measures to the rectangle shrunk by the radius, then subtracts the radius. With half {10, 5} and
// radius 2, a point 12 to the right of the centre has q = (4, -3) and distance 4 - 2 = 2; the
// centre itself has q = (-8, -3) and distance -3 - 2 = -5.
float RoundedRectDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q{std::fabs(p.x - centre.x) - half.x + radius,
               std::fabs(p.y - centre.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Past half the shorter side the corner arcs would overlap: a 40 x 10 rectangle asked for radius
// 20 gets 5 and becomes a capsule.
float ClampRadius(Rect r, float radius) {
  return std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
}

// The wedge swept clockwise from one angle to another, as a signed distance (negative inside) to
// its two edge lines. `full` when it is a whole turn.
struct Wedge {
  Vec2 n0, n1;  // inward normals of the two edges
  bool wide;    // more than half a turn: the union of the two half-planes
  bool full;

  Wedge(float fromDeg, float toDeg) {
    // Brings the sweep into (0, 360]: from 350 to 10 is -340, hence 20. Equal angles also come out
    // as a whole turn, which is why the sector and arc callers return early on them. The second
    // test for `full` catches sweeps such as 0 to 400, which fmod reduces to 40.
    float span = std::fmod(toDeg - fromDeg, 360.0f);
    if (span <= 0) span += 360.0f;
    full = span >= 359.999f || toDeg - fromDeg >= 360.0f;
    wide = span > 180.0f;
    n0 = Painter::Direction(fromDeg + 90.0f);
    n1 = Painter::Direction(fromDeg + span - 90.0f);
  }
  float Distance(Vec2 q) const {
    // Up to half a turn the wedge is where both half-planes overlap, so the larger distance
    // decides; beyond that it is their union, so the smaller one does.
    const float d0 = -Dot(q, n0), d1 = -Dot(q, n1);
    return wide ? std::min(d0, d1) : std::max(d0, d1);
  }
};

// Swaps rows and columns of `ch` interleaved floats per pixel: w x h in, h x w out.
void Transpose(const float* src, float* dst, int w, int h, int ch) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float* in = src + (static_cast<size_t>(y) * w + x) * ch;
      float* out = dst + (static_cast<size_t>(x) * h + y) * ch;
      for (int c = 0; c < ch; ++c) out[c] = in[c];
    }
  }
}

// Row helpers written eight at a time, so that the compiler turns each block into vector steps.
void AddRow(float* __restrict sum, const float* __restrict in, size_t n) {
  // The rows must not overlap, as __restrict promises the compiler. The second loop finishes what
  // is left after the blocks of eight: n = 20 leaves four.
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    for (size_t k = 0; k < 8; ++k) sum[i + k] += in[i + k];
  }
  for (; i < n; ++i) sum[i] += in[i];
}

void SubtractRow(float* __restrict sum, const float* __restrict in, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    for (size_t k = 0; k < 8; ++k) sum[i + k] -= in[i + k];
  }
  for (; i < n; ++i) sum[i] -= in[i];
}

void ScaleRow(float* __restrict out, const float* __restrict sum, float scale, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    for (size_t k = 0; k < 8; ++k) out[i + k] = sum[i + k] * scale;
  }
  for (; i < n; ++i) out[i] = sum[i] * scale;
}

// One box pass along columns, src to dst, a whole row of running sums at a time; outside the
// picture counts as zero.
void BoxColumns(const float* src, float* dst, int w, int h, int ch, int radius,
                std::vector<float>& sums) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  const size_t row = static_cast<size_t>(w) * ch;
  Zero(sums, row);
  // Primes the sums with the part of row 0's window that lies inside the picture, rows 0 to
  // radius.
  for (int y = 0; y <= std::min(radius, h - 1); ++y) AddRow(sums.data(), src + y * row, row);
  for (int y = 0; y < h; ++y) {
    // Each output row is written before its window slides down by one. With radius 1, row 1
    // averages rows 0 to 2, then row 3 enters and row 0 leaves. Source rows behind y are still
    // read here, so src and dst must be different buffers.
    ScaleRow(dst + y * row, sums.data(), scale, row);
    if (y + radius + 1 < h) AddRow(sums.data(), src + (y + radius + 1) * row, row);
    if (y - radius >= 0) SubtractRow(sums.data(), src + (y - radius) * row, row);
  }
}

int BoxRadius(float sigma) {  // three passes of this box approach a Gaussian of that deviation
  // Three boxes of radius r have a combined variance of r * (r + 1), and this solves that for r.
  // Sigma 2 gives (sqrt(17) - 1) / 2 = 1.56, rounded to 2. The floor of 1 means that even a tiny
  // positive sigma blurs a little.
  return std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) * 0.5f)));
}

// Blurs `channels` interleaved floats per pixel in place. Every pass runs down columns, where a
// whole row of running sums moves at once; rows are blurred as the columns of the transpose.
void GaussianBlur(std::vector<float>& data, std::vector<float>& other, std::vector<float>& sums,
                  int w, int h, int channels, float sigma) {
  if (sigma <= 0) return;
  const int radius = BoxRadius(sigma);
  // BoxColumns writes through a raw pointer, so the second buffer must already be as large as the
  // first; its old contents are overwritten.
  other.resize(data.size());
  for (int pass = 0; pass < 3; ++pass) {
    BoxColumns(data.data(), other.data(), w, h, channels, radius, sums);
    data.swap(other);
  }
  Transpose(data.data(), other.data(), w, h, channels);
  data.swap(other);
  for (int pass = 0; pass < 3; ++pass) {
    // The data is transposed at this point, so width and height are passed the other way round.
    BoxColumns(data.data(), other.data(), h, w, channels, radius, sums);
    data.swap(other);
  }
  Transpose(data.data(), other.data(), h, w, channels);
  data.swap(other);  // eight swaps: the picture is back in its own buffer
}

}  // namespace

// Starting from a size of 0 x 0, which Reset rejects as an argument, makes Reset take its
// allocating branch.
Painter::Painter(int width, int height) : width_(0), height_(0) { Reset(width, height); }

Painter::Painter(Painter&&) noexcept = default;
Painter& Painter::operator=(Painter&&) noexcept = default;
Painter::~Painter() = default;

void Painter::Reset(int width, int height) {
  // Checked before anything is changed, so a rejected size leaves the painter as it was.
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("Painter: size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  }
  blend_ = Blend::Over;
  // The mask needs no clearing here, because CompositeMask zeroes what each stroke wrote.
  if (width == width_ && height == height_) {  // the same size: only the painted part is not clear
    for (int y = dirty_.y0; y < dirty_.y1; ++y) {
      float* row = &pixels_[(static_cast<size_t>(y) * width_ + dirty_.x0) * 4];
      std::memset(row, 0, static_cast<size_t>(dirty_.x1 - dirty_.x0) * 4 * sizeof(float));
    }
  } else {
    width_ = width;
    height_ = height;
    Zero(pixels_, static_cast<size_t>(width) * height * 4);
    mask_.clear();  // zeroed at the new size when first needed
  }
  dirty_ = {0, 0, 0, 0};
}

std::unique_ptr<Painter> Painter::TakeLayer() {
  // Moves the spare layer out while it is in use, so a nested shadow call on this painter gets
  // another layer instead of wiping this one. Callers put it back when done; if the shape callback
  // throws, the layer is simply freed and the next call makes a new one.
  std::unique_ptr<Painter> layer = std::move(layer_);
  if (layer)
    layer->Reset(width_, height_);
  else
    layer = std::make_unique<Painter>(width_, height_);
  return layer;
}

// Angles run clockwise from straight up, with y pointing down: 0 is (0, -1) and 90 is (1, 0).
Vec2 Painter::Direction(float angleDeg) {
  const float a = angleDeg * kDegToRad;
  return {std::sin(a), -std::cos(a)};
}

void Painter::Clear(Color c) {
  // A fully transparent clear writes only zeros, so an empty dirty box is then correct.
  dirty_ = c.a > 0 ? Box{0, 0, width_, height_} : Box{0, 0, 0, 0};
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r * c.a;
    pixels_[i + 1] = c.g * c.a;
    pixels_[i + 2] = c.b * c.a;
    pixels_[i + 3] = c.a;
  }
}

void Painter::Touch(const Box& box) {
  if (box.empty()) return;
  // An empty box is replaced, not merged: the union of {0, 0, 0, 0} with {10, 10, 20, 20} would
  // stretch back to the top-left corner.
  if (dirty_.empty()) {
    dirty_ = box;
    return;
  }
  dirty_ = {std::min(dirty_.x0, box.x0), std::min(dirty_.y0, box.y0), std::max(dirty_.x1, box.x1),
            std::max(dirty_.y1, box.y1)};
}

// Bounds a sector or arc by its corners plus those extreme points of the outer circle that the
// sweep passes through. `grow` widens the result for stroked arcs, by half the line width.
Painter::Box Painter::SweepBox(Vec2 centre, float outerRadius, float innerRadius, float fromDeg,
                               float toDeg, float grow) const {
  const Wedge wedge(fromDeg, toDeg);
  if (wedge.full) {
    const float r = outerRadius + grow;
    return BoxOf(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
  }
  float span = std::fmod(toDeg - fromDeg, 360.0f);
  if (span <= 0) span += 360.0f;
  Vec2 lo = centre, hi = centre;
  auto take = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  // With a hole, the centre is not part of the shape, so the bounds start from a point on the
  // inner edge instead.
  if (innerRadius > 0) lo = hi = centre + Direction(fromDeg) * innerRadius;
  for (float r : {innerRadius, outerRadius}) {
    take(centre + Direction(fromDeg) * r);
    take(centre + Direction(fromDeg + span) * r);
  }
  for (int k = 0; k < 4; ++k) {  // the outermost points: up, right, down, left inside the sweep
    // Measures how far clockwise each compass point lies from the start. For 45 to 135, right is
    // at 45 and within the span of 90, while up is at 315 and down at 135, so only right is taken.
    float rel = std::fmod(k * 90.0f - fromDeg, 360.0f);
    if (rel < 0) rel += 360.0f;
    if (rel <= span) take(centre + Direction(k * 90.0f) * outerRadius);
  }
  return BoxOf(lo.x - grow, lo.y - grow, hi.x + grow, hi.y + grow);
}

// Rounds outward and adds a pixel on each side to leave room for the soft edge: 2.3 to 7.6 becomes
// 1 to 9. Clamping happens while the values are still floats, so a huge coordinate cannot overflow
// the cast to int. A shape wholly off the canvas collapses to a box of no width or height.
Painter::Box Painter::BoxOf(float minX, float minY, float maxX, float maxY) const {
  auto clampX = [&](float v) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(width_)));
  };
  auto clampY = [&](float v) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(height_)));
  };
  return {clampX(std::floor(minX) - 1), clampY(std::floor(minY) - 1), clampX(std::ceil(maxX) + 1),
          clampY(std::ceil(maxY) + 1)};
}

// Blends one pixel without checking bounds, so x and y must lie on the canvas; callers get that
// from BoxOf. Gradients are sampled at the pixel's centre.
inline void Painter::Cover(int x, int y, float coverage, const Paint& paint) {
  float* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (blend_ == Blend::Erase) {
    // Erasing scales colour and alpha together, which keeps the pixel premultiplied. Only the
    // alpha of `from` matters here, even for a gradient.
    const float keep = 1.0f - coverage * paint.from.a;
    for (int i = 0; i < 4; ++i) px[i] *= keep;
    return;
  }
  const Color c = paint.kind == Paint::Kind::Solid ? paint.from : paint.At({x + 0.5f, y + 0.5f});
  // Coverage acts as extra transparency: an opaque colour at coverage 0.25 adds a quarter of
  // itself and keeps three quarters of what was there.
  const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  const float keep = 1.0f - a;
  px[0] = c.r * a + px[0] * keep;
  px[1] = c.g * a + px[1] * keep;
  px[2] = c.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

// Calls visit(x, y, coverage) for each pixel of the box that the shape covers at all. With
// `tiles`, the distance must change no faster than the point moves (a true distance, or a max or
// min of them): then an 8x8 tile whose centre lies farther from the outline than the tile's
// half-diagonal is wholly inside or wholly outside, and its pixels need no distance of their own.
template <class Distance, class Visit>
void ForEachCovered(int x0, int y0, int x1, int y1, const Distance& signedDistance, bool tiles,
                    const Visit& visit) {
  auto pixel = [&](int x, int y) {
    // A centre exactly on the outline gets 0.5; half a pixel inside gives 1 and half a pixel
    // outside gives 0.
    const float coverage = 0.5f - signedDistance(Vec2{x + 0.5f, y + 0.5f});  // a pixel-wide ramp
    if (coverage > 0) visit(x, y, std::min(coverage, 1.0f));
  };
  // Without tiles, one step spans the whole box, so every pixel is measured.
  const int tile = tiles ? 8 : std::max(x1 - x0, y1 - y0);
  for (int ty = y0; ty < y1; ty += tile) {
    const int tyEnd = std::min(ty + tile, y1);
    for (int tx = x0; tx < x1; tx += tile) {
      const int txEnd = std::min(tx + tile, x1);
      if (tiles) {
        const float w = static_cast<float>(txEnd - tx), h = static_cast<float>(tyEnd - ty);
        // The extra 0.5 is the outer half of the soft edge. A full tile reaches 5.66 + 0.5 = 6.16,
        // so a tile whose centre is 7 outside can be skipped: its nearest corner is still more
        // than a pixel away. Tiles cut short by the box use their own smaller size.
        const float reach = 0.5f * std::sqrt(w * w + h * h) + 0.5f;
        const float d = signedDistance(Vec2{(tx + txEnd) * 0.5f, (ty + tyEnd) * 0.5f});
        if (d > reach) continue;  // wholly outside
        if (d < -reach) {         // wholly inside
          for (int y = ty; y < tyEnd; ++y) {
            for (int x = tx; x < txEnd; ++x) visit(x, y, 1.0f);
          }
          continue;
        }
      }
      for (int y = ty; y < tyEnd; ++y) {
        for (int x = tx; x < txEnd; ++x) pixel(x, y);
      }
    }
  }
}

template <class Distance>
void Painter::FillDistance(const Box& box, const Distance& signedDistance, const Paint& paint,
                           bool tiles) {
  if (box.empty()) return;
  // Marks the whole box as painted, even where coverage turns out to be zero; dirty_ may be too
  // large but must not be too small.
  Touch(box);
  ForEachCovered(box.x0, box.y0, box.x1, box.y1, signedDistance, tiles,
                 [&](int x, int y, float coverage) { Cover(x, y, coverage, paint); });
}

template <class Distance>
void Painter::MaskDistance(const Box& box, const Distance& signedDistance) {
  if (box.empty()) return;
  // The mask is allocated at canvas size on first use, and is expected to be all zero whenever a
  // new stroke begins.
  if (mask_.empty()) Zero(mask_, static_cast<size_t>(width_) * height_);
  ForEachCovered(box.x0, box.y0, box.x1, box.y1, signedDistance, true,
                 [&](int x, int y, float coverage) {
                   float& m = mask_[static_cast<size_t>(y) * width_ + x];
                   m = std::max(m, coverage);
                 });
}

// Paints the gathered coverage and wipes it in the same pass. The box must contain every box given
// to MaskDistance for this stroke, or leftover coverage would show up in a later one.
void Painter::CompositeMask(const Box& box, const Paint& paint) {
  if (mask_.empty()) return;
  Touch(box);
  for (int y = box.y0; y < box.y1; ++y) {
    float* row = &mask_[static_cast<size_t>(y) * width_];
    for (int x = box.x0; x < box.x1; ++x) {
      if (row[x] > 0) Cover(x, y, row[x], paint);
      row[x] = 0;
    }
  }
}

void Painter::FillRect(Rect r, const Paint& paint) { FillRoundedRect(r, 0, paint); }

void Painter::FillRoundedRect(Rect r, float radius, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0) return;
  const float rad = ClampRadius(r, radius);
  const Vec2 centre = r.center(), half{r.width * 0.5f, r.height * 0.5f};
  FillDistance(
      BoxOf(r.x, r.y, r.xMax(), r.yMax()),
      [&](Vec2 p) { return RoundedRectDistance(p, centre, half, rad); }, paint);
}

void Painter::FillCircle(Vec2 centre, float radius, const Paint& paint) {
  if (radius <= 0) return;
  FillDistance(
      BoxOf(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
      [&](Vec2 p) { return Length(p - centre) - radius; }, paint);
}

// Divides the scaled radius's offset from 1 by its rate of change to estimate a distance in
// pixels. With radii 10 and 5, a point 12 to the right has k0 = 1.2 and k1 = 0.12, giving 1.2 *
// 0.2 / 0.12 = 2. At the centre both are zero, hence the separate return.
void Painter::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  if (radii.x <= 0 || radii.y <= 0) return;
  const float minRadius = std::min(radii.x, radii.y);
  FillDistance(
      BoxOf(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y),
      [&](Vec2 p) {
        const Vec2 q = p - centre;
        const float k0 = Length({q.x / radii.x, q.y / radii.y});
        const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        if (k1 <= 0) return -minRadius;  // the very centre
        return k0 * (k0 - 1.0f) / k1;    // close to the true distance near the outline
      },
      paint, false);  // the ellipse's distance is only close near its outline
}

void Painter::FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint) {
  if (outerRadius <= 0 || innerRadius >= outerRadius) return;
  FillDistance(
      BoxOf(centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius,
            centre.y + outerRadius),
      [&](Vec2 p) {
        const float len = Length(p - centre);
        // The larger of the two distances keeps only points that are both inside the outer circle
        // and outside the inner one.
        return std::max(len - outerRadius, innerRadius - len);
      },
      paint);
}

void Painter::FillSector(Vec2 centre, float outerRadius, float innerRadius, float fromDeg,
                         float toDeg, const Paint& paint) {
  if (outerRadius <= 0 || innerRadius >= outerRadius || toDeg == fromDeg) return;
  const Wedge wedge(fromDeg, toDeg);
  FillDistance(
      SweepBox(centre, outerRadius, innerRadius, fromDeg, toDeg, 0),
      [&](Vec2 p) {
        const Vec2 q = p - centre;
        const float len = Length(q);
        // Without a hole the inner term is dropped, since at the centre it would be 0 and bring
        // coverage there down to half.
        const float ring =
            innerRadius > 0 ? std::max(len - outerRadius, innerRadius - len) : len - outerRadius;
        // A whole turn skips the wedge, whose two edges would otherwise leave a visible seam.
        return wedge.full ? ring : std::max(ring, wedge.Distance(q));
      },
      paint);
}

void Painter::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
  FillPath({points}, paint);
}

// Fills closed contours by the nonzero rule, using exact edge areas instead of distances. Each
// edge leaves signed amounts in accum_, and a running sum along each row turns them into coverage.
// Contours with fewer than three points are ignored; if none remain, the bounds stay inverted and
// nothing is drawn.
void Painter::FillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& paint) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& contour : contours) {
    if (contour.size() < 3) continue;
    for (Vec2 p : contour) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return;
  const Box box = BoxOf(minX, minY, maxX, maxY);
  if (box.empty()) return;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  const float left = static_cast<float>(box.x0), right = static_cast<float>(box.x1);
  // Two spare cells per row take the writes of edges lying on the right side: at x = w,
  // AccumulateEdge touches cells w and w + 1.
  Zero(accum_, static_cast<size_t>(w + 2) * h);
  Touch(box);
  for (const auto& contour : contours) {
    const size_t n = contour.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 a = contour[i], b = contour[(i + 1) % n];
      // Cut the edge where it leaves the columns in view; a piece beyond the left side still
      // covers everything to its right, so it runs down that side instead.
      float cuts[4] = {0, 1, 1, 1};
      int count = 1;
      for (float x : {left, right}) {
        // A negative product means the ends lie strictly on opposite sides, so the divisor is not
        // zero. With sides 0 and 10, an edge from x = -10 to 30 is cut at 0.25 and 0.5; running
        // the other way, it finds 0.75 before 0.5, which the swap below puts in order.
        if ((a.x - x) * (b.x - x) < 0) cuts[count++] = (x - a.x) / (b.x - a.x);
      }
      cuts[count++] = 1;
      if (count == 4 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
      for (int c = 0; c + 1 < count; ++c) {
        Vec2 p0 = a + (b - a) * cuts[c], p1 = a + (b - a) * cuts[c + 1];
        // After the cuts, each piece lies within the view or beyond one side, so clamping bends no
        // visible part of the edge.
        p0.x = std::clamp(p0.x, left, right), p1.x = std::clamp(p1.x, left, right);
        AccumulateEdge(p0 - Vec2{left, box.y0}, p1 - Vec2{left, box.y0}, w, h);
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    const float* cells = &accum_[static_cast<size_t>(y) * (w + 2)];
    float winding = 0;
    for (int x = 0; x < w; ++x) {
      winding += cells[x];
      // An inner contour running against the outer one sums to 1 - 1 = 0 and leaves a hole; one
      // running the same way sums to 2 and is capped at 1. The threshold below drops rounding
      // residue left after a shape's last edge.
      const float coverage = std::min(std::fabs(winding), 1.0f);  // nonzero: any winding fills
      if (coverage > 1e-5f) Cover(box.x0 + x, box.y0 + y, coverage, paint);
    }
  }
}

// Adds one edge's signed area to the accumulation cells (w + 2 per row, x in [0, w]). Summed
// along a row, the cells give each pixel's winding times its covered fraction.
void Painter::AccumulateEdge(Vec2 p0, Vec2 p1, int w, int h) {
  // A horizontal edge covers no height and adds no winding. The others are walked downward, with
  // dir remembering the original direction.
  if (p0.y == p1.y) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  // The area right of a ramp from 0 up to full over one pixel, integrated: 0, v^2/2, v - 1/2.
  auto ramp = [](float v) { return v <= 0 ? 0.0f : (v < 1 ? 0.5f * v * v : v - 0.5f); };
  const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
  const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
  for (int y = yStart; y < yEnd; ++y) {
    const float top = std::max(static_cast<float>(y), p0.y);
    const float bottom = std::min(static_cast<float>(y + 1), p1.y);
    if (bottom <= top) continue;
    const float d = (bottom - top) * dir;  // the winding this slice adds to the pixels on its right
    const float xa = p0.x + (top - p0.y) * dxdy, xb = p0.x + (bottom - p0.y) * dxdy;
    const float lo = std::clamp(std::min(xa, xb), 0.0f, static_cast<float>(w));
    const float hi = std::clamp(std::max(xa, xb), 0.0f, static_cast<float>(w));
    float* cells = &accum_[static_cast<size_t>(y) * (w + 2)];
    const int i0 = static_cast<int>(lo);
    const float span = hi - lo;
    // Also avoids dividing by a span near zero. A full-height line at x = 2.25 puts 0.75 in cell 2
    // and 0.25 in cell 3, so pixel 2 is three quarters covered and those after it fully.
    if (span < 1e-4f) {  // upright: one cell split at the line
      const float x = 0.5f * (lo + hi) - i0;
      cells[i0] += d * (1 - x);
      cells[i0 + 1] += d * x;
      continue;
    }
    // Pixel i gets d times the mean of clamp(i + 1 - x, 0, 1) along the slice; the cells hold
    // the differences between neighbours so that the row's running sum rebuilds it.
    const int iEnd = static_cast<int>(std::ceil(hi));
    float previous = 0;
    // The loop must include iEnd, where covered reaches the full d that carries on to the rest of
    // the row. For a slice from x = 0 to 1 with d = 1, covered is 0.5 and then 1, so both cells
    // receive 0.5.
    for (int i = i0; i <= iEnd; ++i) {
      const float u = static_cast<float>(i + 1);
      const float covered = d * (ramp(u - lo) - ramp(u - hi)) / span;
      cells[i] += covered - previous;
      previous = covered;
    }
  }
}

void Painter::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  StrokePolyline({a, b}, width, paint);
}

void Painter::StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint,
                             bool closed) {
  if (points.empty() || width <= 0) return;
  const float half = width * 0.5f;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const Box all = BoxOf(minX - half, minY - half, maxX + half, maxY + half);
  if (all.empty()) return;
  // Each segment writes its coverage into the mask with max(), so joins do not double up.
  const size_t segments = points.size() == 1 ? 1 : points.size() - (closed ? 0 : 1);
  for (size_t i = 0; i < segments; ++i) {
    // The modulo joins the last point back to the first when the line is closed.
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const Box box = BoxOf(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                          std::max(a.x, b.x) + half, std::max(a.y, b.y) + half);
    if (box.empty()) continue;
    // Each segment is measured only within its own box, which keeps long lines of many short
    // segments cheap.
    MaskDistance(box, [&](Vec2 p) { return SegmentDistance(p, a, b) - half; });
  }
  CompositeMask(all, paint);
}

void Painter::StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0 || width <= 0) return;
  const float rad = ClampRadius(r, radius), half = width * 0.5f;
  const Vec2 centre = r.center(), halfSize{r.width * 0.5f, r.height * 0.5f};
  // Taking the absolute distance centres the band on the outline: a width of 4 covers distances
  // from -2 to 2, so the box grows by half the width.
  FillDistance(
      BoxOf(r.x - half, r.y - half, r.xMax() + half, r.yMax() + half),
      [&](Vec2 p) { return std::fabs(RoundedRectDistance(p, centre, halfSize, rad)) - half; },
      paint);
}

// A radius of 10 and width of 4 fill the ring from 8 to 12. A zero or negative width makes the
// inner radius reach the outer one, and FillRing then draws nothing.
void Painter::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
  FillRing(centre, radius + width * 0.5f, std::max(0.0f, radius - width * 0.5f), paint);
}

void Painter::StrokeArc(Vec2 centre, float radius, float fromDeg, float toDeg, float width,
                        const Paint& paint) {
  if (radius <= 0 || width <= 0 || toDeg == fromDeg) return;
  const Wedge wedge(fromDeg, toDeg);
  const float half = width * 0.5f;
  const Vec2 endA = centre + Direction(fromDeg) * radius;
  const Vec2 endB = centre + Direction(toDeg) * radius;
  FillDistance(
      SweepBox(centre, radius, radius, fromDeg, toDeg, half),
      [&](Vec2 p) {
        const Vec2 q = p - centre;
        // Within the sweep the nearest point of the arc is straight along the radius; outside it,
        // the nearest point is one of the two ends.
        if (wedge.full || wedge.Distance(q) <= 0) return std::fabs(Length(q) - radius) - half;
        return std::min(Length(p - endA), Length(p - endB)) - half;  // the round caps
      },
      paint);
}

// Blurs premultiplied values, so fully transparent pixels add no colour of their own to the
// result.
void Painter::Blur(float blur) {
  GaussianBlur(pixels_, blurOther_, blurSums_, width_, height_, 4, blur);
  if (!dirty_.empty()) dirty_ = {0, 0, width_, height_};  // the blur spreads everywhere it reaches
}

// Draws the shape on a separate layer only to obtain its alpha; the shape itself does not reach
// this canvas.
void Painter::DropShadow(const std::function<void(Painter&)>& shape, Vec2 offset, float blur,
                         Color color) {
  std::unique_ptr<Painter> layer = TakeLayer();
  shape(*layer);
  ShadowOf(*layer, offset, blur, color);
  layer_ = std::move(layer);
}

void Painter::DrawWithShadow(const std::function<void(Painter&)>& shape, Vec2 offset, float blur,
                             Color color) {
  std::unique_ptr<Painter> layer = TakeLayer();
  shape(*layer);
  // The shadow has to go down first, so that the shape drawn next covers it.
  ShadowOf(*layer, offset, blur, color);
  Draw(*layer);
  layer_ = std::move(layer);
}

// Blurs the layer's alpha, tints it with the colour and blends it over this canvas at the offset,
// ignoring the layer's own colours and this painter's blend_. The layer must have this canvas's
// size, because its pixels are indexed with width_.
void Painter::ShadowOf(const Painter& layer, Vec2 offset, float blur, Color color) {
  if (layer.dirty_.empty()) return;
  // Only the painted part, grown by the blur's reach, needs blurring.
  const int reach = blur > 0 ? 3 * BoxRadius(blur) : 0;
  // Each of the three box passes spreads by its radius, so a blur of 2, with radius 2, reaches 6
  // pixels beyond the painted part.
  const int x0 = std::max(0, layer.dirty_.x0 - reach), y0 = std::max(0, layer.dirty_.y0 - reach);
  const int x1 = std::min(width_, layer.dirty_.x1 + reach),
            y1 = std::min(height_, layer.dirty_.y1 + reach);
  const int rw = x1 - x0, rh = y1 - y0;
  std::vector<float>& alpha = blurData_;
  alpha.resize(static_cast<size_t>(rw) * rh);
  for (int y = 0; y < rh; ++y) {
    // The + 3 points at the alpha channel, and stepping by four stays on it.
    const float* src = &layer.pixels_[(static_cast<size_t>(y + y0) * width_ + x0) * 4 + 3];
    for (int x = 0; x < rw; ++x) alpha[static_cast<size_t>(y) * rw + x] = src[x * 4];
  }
  GaussianBlur(alpha, blurOther_, blurSums_, rw, rh, 1, blur);
  const int ox = static_cast<int>(std::lround(offset.x)),
            oy = static_cast<int>(std::lround(offset.y));
  // Clamping both ends lets a shadow shifted wholly off the canvas become an empty box, which
  // Touch ignores.
  Touch({std::clamp(x0 + ox, 0, width_), std::clamp(y0 + oy, 0, height_),
         std::clamp(x1 + ox, 0, width_), std::clamp(y1 + oy, 0, height_)});
  constexpr float kInvisible = 1.0f / 1024;  // rounds away in 8 bits
  const float ca = std::clamp(color.a, 0.0f, 1.0f);
  // If the shifted region starts at x = -5, its first five columns are skipped; the right side is
  // cut in the same way.
  const int xFrom = std::max(0, -(x0 + ox)),
            xTo = std::min(rw, width_ - (x0 + ox));  // on the canvas
  for (int y = 0; y < rh; ++y) {
    const int ty = y + y0 + oy;
    if (ty < 0 || ty >= height_) continue;
    const float* shade = &alpha[static_cast<size_t>(y) * rw];
    float* px = &pixels_[(static_cast<size_t>(ty) * width_ + x0 + ox) * 4];
    for (int x = xFrom; x < xTo; ++x) {
      if (shade[x] <= kInvisible) continue;
      const float a = ca * std::min(shade[x], 1.0f), keep = 1.0f - a;
      float* p = px + x * 4;
      p[0] = color.r * a + p[0] * keep;
      p[1] = color.g * a + p[1] * keep;
      p[2] = color.b * a + p[2] * keep;
      p[3] = a + p[3] * keep;
    }
  }
}

// Lays a layer of the same size over this canvas, visiting only the layer's painted box. Its
// colours are already premultiplied, so opacity scales colour and alpha alike: alpha 0.5 at
// opacity 0.5 adds 0.25 and keeps 0.75 of what lies below.
void Painter::Draw(const Painter& layer, float opacity) {
  if (layer.width_ != width_ || layer.height_ != height_) {
    throw std::invalid_argument("Painter::Draw: layer is " + std::to_string(layer.width_) + "x" +
                                std::to_string(layer.height_) + ", canvas is " +
                                std::to_string(width_) + "x" + std::to_string(height_));
  }
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  const Box& box = layer.dirty_;
  Touch(box);
  for (int y = box.y0; y < box.y1; ++y) {
    const size_t start = (static_cast<size_t>(y) * width_ + box.x0) * 4;
    const size_t end = (static_cast<size_t>(y) * width_ + box.x1) * 4;
    for (size_t i = start; i < end; i += 4) {
      const float a = layer.pixels_[i + 3] * opacity;
      if (a <= 0) continue;
      const float keep = 1.0f - a;
      for (int c = 0; c < 3; ++c)
        pixels_[i + c] = layer.pixels_[i + c] * opacity + pixels_[i + c] * keep;
      pixels_[i + 3] = a + pixels_[i + 3] * keep;
    }
  }
}

Color Painter::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("Painter::Pixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside " + std::to_string(width_) + "x" +
                            std::to_string(height_));
  }
  const float* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Colour cannot be recovered from zero alpha, and this avoids dividing by it.
  if (px[3] <= 0) return Color::Clear();
  return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

float Painter::Alpha(int x, int y) const { return Pixel(x, y).a; }

// The stride is in bytes and may exceed width * 4; the padding at the end of a row is left
// untouched.
void Painter::CopyRgba8(uint8_t* out, int stride) const {
  // Adding 0.5 rounds to the nearest value, so 0.5 becomes 128. Negative input is not handled
  // here, so the colour channels are raised to zero before the call; the blur's running sums can
  // leave them slightly below it.
  auto byte = [](float v) { return static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = out + static_cast<ptrdiff_t>(y) * stride;
    std::memset(row, 0, static_cast<size_t>(width_) * 4);  // clear outside the painted box
    if (y < dirty_.y0 || y >= dirty_.y1) continue;
    const float* src = &pixels_[(static_cast<size_t>(y) * width_ + dirty_.x0) * 4];
    uint8_t* dst = row + static_cast<size_t>(dirty_.x0) * 4;
    for (int x = dirty_.x0; x < dirty_.x1; ++x, src += 4, dst += 4) {
      const float a = src[3];
      if (a <= 0) continue;
      // A stored 0.25 at alpha 0.5 comes out as 0.5. Alpha of 1 or slightly more leaves the colour
      // unscaled.
      const float inv = a >= 1 ? 1.0f : 1.0f / a;  // premultiplied back to straight
      dst[0] = byte(std::max(src[0], 0.0f) * inv);
      dst[1] = byte(std::max(src[1], 0.0f) * inv);
      dst[2] = byte(std::max(src[2], 0.0f) * inv);
      dst[3] = byte(a);
    }
  }
}

}  // namespace pp
