#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pp {
namespace {

constexpr float kFar = 1e20f;  // "no such pixel on this line"; far beyond any real distance²
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

void DistanceField::RowDistances(const uint8_t* coverage, int n, bool toInside, float* out) {
  int last = -1;  // the latest pixel of the wanted kind so far
  for (int i = 0; i < n; ++i) {
    if ((coverage[i] >= 128) == toInside) last = i;
    out[i] = last < 0 ? kFar : float(i - last) * float(i - last);
  }
  last = -1;
  for (int i = n - 1; i >= 0; --i) {
    if ((coverage[i] >= 128) == toInside) last = i;
    if (last >= 0) out[i] = std::min(out[i], float(last - i) * float(last - i));
  }
}

// The lower envelope of the parabolas (q - p)² + f(p) over the finite entries of f.
void DistanceField::Transform1D(const float* in, int stride, int n) {
  f_.resize(n);
  d_.resize(n);
  v_.resize(n);
  z_.resize(n + 1);
  for (int i = 0; i < n; ++i) f_[i] = in[static_cast<size_t>(i) * stride];
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (f_[q] >= kFar) continue;
    const float fq = f_[q] + float(q) * float(q);
    float s = -kInf;
    while (k >= 0) {
      const int p = v_[k];
      s = (fq - (f_[p] + float(p) * float(p))) / (2.0f * float(q - p));
      if (s > z_[k]) break;
      --k;
    }
    ++k;
    v_[k] = q;
    z_[k] = k == 0 ? -kInf : s;
    z_[k + 1] = kInf;
  }
  if (k < 0) {  // nothing on this line
    std::fill(d_.begin(), d_.end(), kFar);
    return;
  }
  int j = 0;
  for (int q = 0; q < n; ++q) {
    while (z_[j + 1] < float(q)) ++j;
    const float dq = float(q - v_[j]);
    d_[q] = dq * dq + f_[v_[j]];
  }
}

void DistanceField::Build(const uint8_t* coverage, int width, int height, int oversample,
                          float spread, uint8_t* out, int outStride) {
  const int fw = width * oversample;
  const int fh = height * oversample;
  const size_t area = static_cast<size_t>(fw) * fh;
  toInside_.resize(area);
  toOutside_.resize(area);
  // Along each row first, where a pixel's distance is simply to the nearest pixel of the other
  // kind on that row: one sweep each way. Then the columns, only where they are read.
  for (int y = 0; y < fh; ++y) {
    const size_t start = static_cast<size_t>(y) * fw;
    const uint8_t* row = coverage + start;
    if (std::none_of(row, row + fw, [](uint8_t c) { return c >= 128; })) {  // the margins
      std::fill_n(toInside_.begin() + start, fw, kFar);
      std::fill_n(toOutside_.begin() + start, fw, 0.0f);
      continue;
    }
    RowDistances(row, fw, true, toInside_.data() + start);
    RowDistances(row, fw, false, toOutside_.data() + start);
  }
  const int centre = oversample / 2;
  const float scale = 127.5f / (spread * float(oversample));  // fine pixels to byte steps
  auto store = [&](int x, int y, float v) {
    out[static_cast<size_t>(y) * outStride + x] =
        static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  for (int x = 0; x < width; ++x) {
    const int fx = x * oversample + centre;
    // Each column is read only at the field's row centres. The outline lies half a fine pixel
    // short of the nearest centre on its other side.
    Transform1D(toInside_.data() + fx, fw, fh);
    for (int y = 0; y < height; ++y) {
      const int fy = y * oversample + centre;
      if (coverage[static_cast<size_t>(fy) * fw + fx] < 128) {
        store(x, y, 127.5f - (std::sqrt(d_[fy]) - 0.5f) * scale);
      }
    }
    Transform1D(toOutside_.data() + fx, fw, fh);
    for (int y = 0; y < height; ++y) {
      const int fy = y * oversample + centre;
      if (coverage[static_cast<size_t>(fy) * fw + fx] >= 128) {
        store(x, y, 127.5f + (std::sqrt(d_[fy]) - 0.5f) * scale);
      }
    }
  }
}

}  // namespace pp
