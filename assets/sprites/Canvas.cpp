/*
 * Draws by building a cairo path, setting a paint as the source and then filling or stroking,
 * which uses the path up. The canvas is one ARGB32 image whose pixels are 32-bit words, alpha in
 * the top byte and colours premultiplied by it. Blur, ShadowOf and Rgba work on those words
 * directly, so they flush cairo before touching them, and the two that write mark the surface
 * dirty afterwards. Shadows are drawn on a second canvas of the same size, blurred as alpha and
 * blended in by hand. Rgba ends the path by undoing the premultiplication.
 */
#include "assets/sprites/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pp {
namespace build {

namespace {

// Cairo measures angles from +x towards +y (clockwise on a y-down canvas); ours start at the top.
double CairoAngle(float deg) { return (static_cast<double>(deg) - 90.0) * kPi / 180.0; }

// The clockwise sweep from one angle to another, in (0, 360]; `full` for a whole turn.
float Span(float fromDeg, float toDeg, bool& full) {
  // fmod keeps the sign of the difference, so a sweep across the top comes out negative and gets a
  // turn added: from 350 to 10 gives -340, then 20.
  float span = std::fmod(toDeg - fromDeg, 360.0f);
  if (span <= 0) span += 360.0f;
  // The second test looks at the raw difference because fmod has already dropped whole turns: 0 to
  // 450 leaves a span of 90 but still counts as full.
  full = span >= 359.999f || toDeg - fromDeg >= 360.0f;
  return span;
}

// Three passes of this box approach a Gaussian of that standard deviation.
int BoxRadius(float sigma) {
  // Three boxes of width 2r + 1 have a summed variance of r * r + r; this solves that for r. A
  // sigma of 2.5 gives 2.05, so radius 2. The floor of 1 means that even a tiny positive sigma
  // blurs a little.
  return std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) * 0.5f)));
}

// One box pass along a line of `n` samples `step` apart; outside the picture counts as zero.
void BoxLine(float* data, int n, size_t step, int radius, std::vector<float>& line) {
  // The samples are copied out first because the results overwrite them in place while the window
  // still needs the old values. The caller's buffer is reused from line to line to save
  // allocations.
  line.assign(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = data[static_cast<size_t>(i) * step];
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  float sum = 0;
  // The window around sample 0 reaches samples 0 to radius; the min stops it at the end of a line
  // shorter than that.
  for (int i = 0; i <= std::min(radius, n - 1); ++i) sum += line[static_cast<size_t>(i)];
  for (int i = 0; i < n; ++i) {
    data[static_cast<size_t>(i) * step] = sum * scale;
    // The sum slides instead of being added up afresh, so the cost does not grow with the radius.
    // With radius 2, storing sample 2 is followed by adding sample 5 and dropping sample 0, which
    // leaves 1 to 5 for sample 3.
    if (i + radius + 1 < n) sum += line[static_cast<size_t>(i + radius + 1)];
    if (i - radius >= 0) sum -= line[static_cast<size_t>(i - radius)];
  }
}

// Blurs `channels` interleaved floats per pixel in place: three box passes down the columns, then
// three along the rows.
void GaussianBlur(std::vector<float>& data, int w, int h, int channels, float sigma) {
  if (sigma <= 0) return;
  const int radius = BoxRadius(sigma);
  std::vector<float> line;
  for (int c = 0; c < channels; ++c) {
    for (int x = 0; x < w; ++x) {
      // Channel c of column x starts here, and its next sample lies a whole row of w * channels
      // floats further on. Along a row the step is just `channels`.
      float* column = data.data() + static_cast<size_t>(x) * channels + c;
      for (int pass = 0; pass < 3; ++pass)
        BoxLine(column, h, static_cast<size_t>(w) * channels, radius, line);
    }
    for (int y = 0; y < h; ++y) {
      float* row = data.data() + static_cast<size_t>(y) * w * channels + c;
      for (int pass = 0; pass < 3; ++pass)
        BoxLine(row, w, static_cast<size_t>(channels), radius, line);
    }
  }
}

// Clamping comes before the half is added, so the largest value is 255.5, which truncates to 255
// and cannot wrap to 0.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

Paint Paint::Linear(Vec2 start, Color from, Vec2 end, Color to) {
  Paint p;
  p.kind = Kind::Linear;
  p.start = start;
  p.end = end;
  p.from = from;
  p.to = to;
  return p;
}

// `start` doubles as the centre, and `end` keeps its default because SetSource does not read it
// for a radial paint.
Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.start = centre;
  p.radius = radius;
  p.from = inner;
  p.to = outer;
  return p;
}

Canvas::Canvas(int width, int height) { Reset(width, height); }

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// Asking for the current size again keeps the surface and context and just clears them, so a
// canvas can be reused cheaply for many pictures. The size check comes first, so a refused size
// leaves the canvas as it was.
void Canvas::Reset(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("Canvas: size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  }
  if (width != width_ || height != height_) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // cairo_create does not return null on failure but a context in an error state, which also
    // takes on an error of its surface, so this one check covers both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("Canvas: cairo cannot make a canvas of that size");
    width_ = width;
    height_ = height;
  }
  // A new context starts with butt caps and mitred joins; the shapes here count on round ones, for
  // instance for the dot of a one-point polyline.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  Clear();
}

void Canvas::Clear() {
  // The save and restore keep the CLEAR operator from outlasting this call; otherwise later fills
  // would erase instead of paint.
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

Vec2 Canvas::Direction(float angleDeg) {
  const float a = angleDeg * kDegToRad;
  // The cosine is negated because y grows downwards: 0 gives (0, -1) and 90 gives (1, 0).
  return {std::sin(a), -std::cos(a)};
}

void Canvas::SetSource(const Paint& paint) {
  auto clampedAlpha = [](const Color& c) { return std::clamp(static_cast<double>(c.a), 0.0, 1.0); };
  if (paint.kind == Paint::Kind::Solid) {
    cairo_set_source_rgba(cr_, paint.from.r, paint.from.g, paint.from.b, clampedAlpha(paint.from));
    return;
  }
  cairo_pattern_t* pattern =
      paint.kind == Paint::Kind::Linear
          ? cairo_pattern_create_linear(paint.start.x, paint.start.y, paint.end.x, paint.end.y)
          : cairo_pattern_create_radial(paint.start.x, paint.start.y, 0, paint.start.x,
                                        paint.start.y, paint.radius);
  cairo_pattern_add_color_stop_rgba(pattern, 0, paint.from.r, paint.from.g, paint.from.b,
                                    clampedAlpha(paint.from));
  cairo_pattern_add_color_stop_rgba(pattern, 1, paint.to.r, paint.to.g, paint.to.b,
                                    clampedAlpha(paint.to));
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cr_, pattern);
  // The context took its own reference to the pattern, so this releases ours and the source stays
  // valid.
  cairo_pattern_destroy(pattern);
}

void Canvas::Fill(const Paint& paint) {
  SetSource(paint);
  cairo_fill(cr_);
}

void Canvas::Stroke(float width, const Paint& paint) {
  SetSource(paint);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::RoundedRectPath(Rect r, float radius) {
  // Callers turn away empty rectangles first, since std::clamp needs an upper bound no lower than
  // 0. A radius of 30 on a 46 by 26 rectangle becomes 13, which makes a pill.
  const double rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0) {
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    return;
  }
  const double x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.y + r.height;
  // Starts without a current point, so no line is drawn in from an earlier one. After that cairo
  // joins each arc to the one before with a straight line, which draws three sides, and closing
  // the path draws the top.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x1 - rad, y0 + rad, rad, -kPi / 2, 0);
  cairo_arc(cr_, x1 - rad, y1 - rad, rad, 0, kPi / 2);
  cairo_arc(cr_, x0 + rad, y1 - rad, rad, kPi / 2, kPi);
  cairo_arc(cr_, x0 + rad, y0 + rad, rad, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
}

void Canvas::FillRect(Rect r, const Paint& paint) { FillRoundedRect(r, 0, paint); }

void Canvas::FillRoundedRect(Rect r, float radius, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0) return;
  cairo_new_path(cr_);
  RoundedRectPath(r, radius);
  Fill(paint);
}

void Canvas::FillCircle(Vec2 centre, float radius, const Paint& paint) {
  if (radius <= 0) return;
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * kPi);
  Fill(paint);
}

void Canvas::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  // Besides having no area, a zero radius would make the scale below singular and put the context
  // into an error state that stops all later drawing.
  if (radii.x <= 0 || radii.y <= 0) return;
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, centre.x, centre.y);
  cairo_scale(cr_, radii.x, radii.y);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr_);  // the path keeps its shape; the paint stays in canvas pixels
  Fill(paint);
}

void Canvas::FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint) {
  if (outerRadius <= 0 || innerRadius >= outerRadius) return;
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, outerRadius, 0, 2 * kPi);
  if (innerRadius > 0) {
    // Without a new sub-path cairo would draw a line from the outer circle's end to the start of
    // the inner one.
    cairo_new_sub_path(cr_);
    cairo_arc_negative(cr_, centre.x, centre.y, innerRadius, 2 * kPi, 0);  // winds the other way
  }
  Fill(paint);
}

void Canvas::FillSector(Vec2 centre, float outerRadius, float innerRadius, float fromDeg,
                        float toDeg, const Paint& paint) {
  // Equal angles must be caught here, because Span turns a difference of 0 into a full turn.
  if (outerRadius <= 0 || innerRadius >= outerRadius || toDeg == fromDeg) return;
  bool full = false;
  const float span = Span(fromDeg, toDeg, full);
  if (full) {
    if (innerRadius > 0)
      FillRing(centre, outerRadius, innerRadius, paint);
    else
      FillCircle(centre, outerRadius, paint);
    return;
  }
  // The end angle is built from the span, not from toDeg, so it always lies past the start: 350 to
  // 10 becomes 350 to 370, or 260 to 280 degrees in cairo's measure.
  const double a0 = CairoAngle(fromDeg), a1 = CairoAngle(fromDeg + span);
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, outerRadius, a0, a1);
  if (innerRadius > 0)
    cairo_arc_negative(cr_, centre.x, centre.y, innerRadius, a1, a0);
  else
    cairo_line_to(cr_, centre.x, centre.y);
  cairo_close_path(cr_);
  Fill(paint);
}

void Canvas::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
  FillPath({points}, paint);
}

void Canvas::FillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& paint) {
  cairo_new_path(cr_);
  for (const auto& contour : contours) {
    // Fewer than three points enclose no area. If no contour is left, the path is empty and
    // nothing is painted.
    if (contour.size() < 3) continue;
    cairo_move_to(cr_, contour[0].x, contour[0].y);
    for (size_t i = 1; i < contour.size(); ++i) cairo_line_to(cr_, contour[i].x, contour[i].y);
    cairo_close_path(cr_);
  }
  Fill(paint);
}

void Canvas::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  StrokePolyline({a, b}, width, paint);
}

void Canvas::StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint,
                            bool closed) {
  if (points.empty() || width <= 0) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  if (points.size() == 1) cairo_line_to(cr_, points[0].x, points[0].y);  // a round dot
  // Closing gives the first point a join like the other corners, where an open line would end in
  // two caps.
  if (closed) cairo_close_path(cr_);
  Stroke(width, paint);
}

void Canvas::StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0 || width <= 0) return;
  cairo_new_path(cr_);
  RoundedRectPath(r, radius);
  Stroke(width, paint);
}

void Canvas::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
  // The outline is filled as a ring: radius 29 and width 3 give radii 30.5 and 27.5. A line wider
  // than the circle's diameter fills it to the centre, and a width of 0 paints nothing.
  FillRing(centre, radius + width * 0.5f, std::max(0.0f, radius - width * 0.5f), paint);
}

void Canvas::StrokeArc(Vec2 centre, float radius, float fromDeg, float toDeg, float width,
                       const Paint& paint) {
  if (radius <= 0 || width <= 0 || toDeg == fromDeg) return;
  bool full = false;
  const float span = Span(fromDeg, toDeg, full);
  if (full) {
    StrokeCircle(centre, radius, width, paint);
    return;
  }
  // The round caps reach half the width past both end angles. A full turn went to StrokeCircle
  // above and so has no caps.
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, radius, CairoAngle(fromDeg), CairoAngle(fromDeg + span));
  Stroke(width, paint);
}

void Canvas::Blur(float blur) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<float> px(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      for (int c = 0; c < 4; ++c)
        px[(static_cast<size_t>(y) * width_ + x) * 4 + c] =
            static_cast<float>((row[x] >> (8 * c)) & 0xFF);
    }
  }
  // All four channels are blurred alike while still premultiplied, so clear pixels add no colour
  // of their own to the edges.
  GaussianBlur(px, width_, height_, 4, blur);
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const float* p = &px[(static_cast<size_t>(y) * width_ + x) * 4];
      const uint8_t a = Byte(p[3]);
      uint32_t v = static_cast<uint32_t>(a) << 24;
      // Cairo needs colours no greater than their alpha. Rounding the channels separately could
      // break that by one, so each is capped.
      for (int c = 0; c < 3; ++c) v |= static_cast<uint32_t>(std::min(Byte(p[c]), a)) << (8 * c);
      row[x] = v;
    }
  }
  cairo_surface_mark_dirty(surface_);
}

void Canvas::DropShadow(const std::function<void(Canvas&)>& shape, Vec2 offset, float blur,
                        Color color) {
  // The layer has this canvas's size, so `shape` draws in the same coordinates. Whatever it draws
  // past the edge is cut off before the blur, even if the offset would bring it back into view.
  Canvas layer(width_, height_);
  shape(layer);
  ShadowOf(layer, offset, blur, color);
}

void Canvas::DrawWithShadow(const std::function<void(Canvas&)>& shape, Vec2 offset, float blur,
                            Color color) {
  Canvas layer(width_, height_);
  shape(layer);
  ShadowOf(layer, offset, blur, color);
  cairo_surface_flush(layer.surface_);
  // The shape goes over the shadow already painted. The context keeps its own reference to the
  // layer's surface as its source, so the layer can be destroyed on return.
  cairo_set_source_surface(cr_, layer.surface_, 0, 0);
  cairo_paint(cr_);
}

// The layer must be as large as this canvas, since its rows are read with this canvas's width and
// height. Just its alpha counts; the colours drawn on it have no effect on the shadow.
void Canvas::ShadowOf(const Canvas& layer, Vec2 offset, float blur, Color color) {
  cairo_surface_flush(layer.surface_);
  const unsigned char* src = cairo_image_surface_get_data(layer.surface_);
  const int srcStride = cairo_image_surface_get_stride(layer.surface_);
  std::vector<float> alpha(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcStride);
    for (int x = 0; x < width_; ++x)
      alpha[static_cast<size_t>(y) * width_ + x] = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  GaussianBlur(alpha, width_, height_, 1, blur);

  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int ox = static_cast<int>(std::lround(offset.x)),
            oy = static_cast<int>(std::lround(offset.y));
  constexpr float kInvisible = 1.0f / 1024;  // rounds away in 8 bits
  const float ca = std::clamp(color.a, 0.0f, 1.0f);
  const float rgb[3] = {color.b, color.g, color.r};  // cairo's byte order within a pixel
  for (int y = 0; y < height_; ++y) {
    const int ty = y + oy;
    if (ty < 0 || ty >= height_) continue;
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(ty) * stride);
    for (int x = 0; x < width_; ++x) {
      const int tx = x + ox;
      if (tx < 0 || tx >= width_) continue;
      const float shade = alpha[static_cast<size_t>(y) * width_ + x];
      if (shade <= kInvisible) continue;
      // Source-over on premultiplied values: the shadow's share plus what is kept of the old
      // pixel. A black shadow with a = 0.4 on opaque white gives alpha 102 + 153 = 255 and colour
      // 0 + 153.
      const float a = ca * std::min(shade, 1.0f), keep = 1.0f - a;
      const uint32_t old = row[tx];
      const uint8_t na = Byte(a * 255.0f + static_cast<float>(old >> 24) * keep);
      uint32_t v = static_cast<uint32_t>(na) << 24;
      for (int c = 0; c < 3; ++c) {
        const float mixed =
            rgb[c] * a * 255.0f + static_cast<float>((old >> (8 * c)) & 0xFF) * keep;
        v |= static_cast<uint32_t>(std::min(Byte(mixed), na)) << (8 * c);
      }
      row[tx] = v;
    }
  }
  cairo_surface_mark_dirty(surface_);
}

std::vector<uint8_t> Canvas::Rgba() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4, 0);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t v = row[x];
      const uint32_t a = v >> 24;
      if (a == 0) continue;  // premultiplied: a clear pixel has no colour
      uint8_t* px = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      const uint32_t channel[3] = {(v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF};  // r, g, b
      for (int c = 0; c < 3; ++c)
        px[c] = static_cast<uint8_t>(std::min(255u, (channel[c] * 255 + a / 2) / a));
      // Alpha is stored as it is; the colours above were divided by it with rounding, so red 64 at
      // alpha 128 becomes (16320 + 64) / 128 = 128.
      px[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

}  // namespace build
}  // namespace pp
