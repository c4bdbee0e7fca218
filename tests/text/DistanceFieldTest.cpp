// Signed distances from a finely drawn shape against the shape's exact distances.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/text/DistanceField.h"

namespace pp {
namespace {

constexpr int kSize = 40;  // field pixels per side
constexpr int kOversample = 4;
constexpr float kSpread = 8;

struct Shape {
  const char* name;
  std::function<float(float, float)> distance;  // signed, positive inside, in field pixels
};

float Decode(uint8_t v) { return (v - 127.5f) / 127.5f * kSpread; }

TEST(DistanceFieldTest, MatchesExactDistancesOfShapes) {
  const float cx = 20.3f, cy = 19.6f;
  const std::vector<Shape> shapes = {
      {"disc", [&](float x, float y) { return 10.0f - std::hypot(x - cx, y - cy); }},
      {"ring",
       [&](float x, float y) {
         const float r = std::hypot(x - cx, y - cy);
         return std::min(13.0f - r, r - 6.0f);
       }},
      {"half plane", [](float x, float) { return 17.3f - x; }},
      {"bar along y", [](float, float y) { return 3.0f - std::fabs(y - 21.2f); }},
  };
  const int fine = kSize * kOversample;
  std::vector<uint8_t> coverage(fine * fine);
  std::vector<uint8_t> field(kSize * kSize);
  DistanceField builder;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Fine pixel i's centre sits at i / kOversample field pixels, so the centre of field pixel
    // x, at x + 0.5, is the centre of fine pixel x * kOversample + kOversample / 2.
    for (int j = 0; j < fine; ++j) {
      for (int i = 0; i < fine; ++i) {
        const float d = shape.distance(float(i) / kOversample, float(j) / kOversample);
        coverage[j * fine + i] = d > 0 ? 255 : 0;
      }
    }
    builder.Build(coverage.data(), kSize, kSize, kOversample, kSpread, field.data(), kSize);
    float worst = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float exact = shape.distance(x + 0.5f, y + 0.5f);
        const uint8_t v = field[y * kSize + x];
        if (exact > kSpread + 0.2f) {
          EXPECT_EQ(v, 255) << x << "," << y;
        } else if (exact < -kSpread - 0.2f) {
          EXPECT_EQ(v, 0) << x << "," << y;
        } else if (std::fabs(exact) < kSpread - 0.2f) {
          worst = std::max(worst, std::fabs(Decode(v) - exact));
        }
      }
    }
    // Half a fine pixel from drawing the shape in whole pixels, and a byte's rounding.
    EXPECT_LT(worst, 0.5f / kOversample + 0.05f);
  }
}

TEST(DistanceFieldTest, WritesIntoAStridedRectangleOnly) {
  const int w = 6, h = 5, stride = 10;
  std::vector<uint8_t> coverage(w * kOversample * h * kOversample, 0);
  std::vector<uint8_t> out(stride * h, 77);
  DistanceField builder;
  builder.Build(coverage.data(), w, h, kOversample, kSpread, out.data(), stride);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < stride; ++x) {
      EXPECT_EQ(out[y * stride + x], x < w ? 0 : 77) << x << "," << y;  // nothing inside: far out
    }
  }
  std::fill(coverage.begin(), coverage.end(), 255);
  builder.Build(coverage.data(), w, h, kOversample, kSpread, out.data(), stride);
  for (int x = 0; x < w; ++x) EXPECT_EQ(out[2 * stride + x], 255);  // nothing outside: far in
}

}  // namespace
}  // namespace pp
