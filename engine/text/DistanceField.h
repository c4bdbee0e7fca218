// Signed distances from a glyph's coverage drawn finer than the field: the exact Euclidean
// distance transform of the fine picture (Felzenszwalb and Huttenlocher), read at the centre of
// every field pixel. Overlapping contours cost nothing extra: the coverage is already their union.
#pragma once

#include <cstdint>
#include <vector>

namespace pp {

class DistanceField {
 public:
  // coverage: (width*oversample) x (height*oversample) bytes, first row at the bottom, a value of
  // 128 or more counting as inside; the centre of field pixel (x, y) must fall on the centre of
  // fine pixel (x*oversample + oversample/2, likewise for y). Writes width x height bytes to
  // out, first row at the bottom: 127.5 + 127.5 * distance / spread, clamped, so 0.5 of the
  // range is the outline, above it inside; distances in field pixels.
  void Build(const uint8_t* coverage, int width, int height, int oversample, float spread,
             uint8_t* out, int outStride);

 private:
  // Squared distances along one row to the nearest pixel inside (or outside) the shape.
  static void RowDistances(const uint8_t* coverage, int n, bool toInside, float* out);
  void Transform1D(const float* in, int stride, int n);  // squared distances into d_

  std::vector<float> toInside_;   // squared distance to the nearest inside fine pixel
  std::vector<float> toOutside_;  // squared distance to the nearest outside fine pixel
  std::vector<float> f_, d_, z_;  // one line's input, output and envelope boundaries
  std::vector<int> v_;            // the envelope's parabola apexes
};

}  // namespace pp
