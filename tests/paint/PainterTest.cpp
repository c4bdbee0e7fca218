#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/paint/Painter.h"

namespace pp {
namespace {

float TotalAlpha(const Painter& p) {
  float sum = 0;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) sum += p.Alpha(x, y);
  }
  return sum;
}

float PolygonArea(const std::vector<Vec2>& pts) {
  float twice = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

TEST(PainterTest, DiscIsSolidInsideClearOutsideAndSoftOnItsEdge) {
  Painter p(40, 40);
  p.FillCircle({20.5f, 20.5f}, 10, Color::White());
  EXPECT_FLOAT_EQ(p.Alpha(20, 20), 1.0f);  // the centre
  EXPECT_FLOAT_EQ(p.Alpha(20, 12), 1.0f);  // well inside
  EXPECT_FLOAT_EQ(p.Alpha(33, 20), 0.0f);  // outside
  EXPECT_FLOAT_EQ(p.Alpha(0, 0), 0.0f);
  const float edge = p.Alpha(30, 20);  // pixel centre exactly on the circle
  EXPECT_GT(edge, 0.0f);
  EXPECT_LT(edge, 1.0f);
  EXPECT_NEAR(edge, 0.5f, 0.01f);
  const float diagonalEdge = p.Alpha(27, 27);  // 9.9 px from the centre: mostly covered
  EXPECT_GT(diagonalEdge, 0.5f);
  EXPECT_LT(diagonalEdge, 1.0f);
  EXPECT_NEAR(TotalAlpha(p), kPi * 100, kPi * 100 * 0.005f);  // antialiasing keeps the area
}

TEST(PainterTest, RoundedRectCutsItsCornersAndKeepsItsArea) {
  Painter p(50, 40);
  const Rect r{4, 4, 40, 30};
  const float radius = 10;
  p.FillRoundedRect(r, radius, Color::White());
  EXPECT_FLOAT_EQ(p.Alpha(4, 4), 0.0f);  // the cut corner
  EXPECT_FLOAT_EQ(p.Alpha(5, 5), 0.0f);
  EXPECT_FLOAT_EQ(p.Alpha(14, 4), 1.0f);  // the top edge where the corner arc ends
  EXPECT_FLOAT_EQ(p.Alpha(4, 14), 1.0f);
  EXPECT_FLOAT_EQ(p.Alpha(24, 19), 1.0f);  // the middle
  EXPECT_FLOAT_EQ(p.Alpha(44, 19), 0.0f);  // just right of the rectangle
  int soft = 0;                            // pixels along the corner's arc are partly covered
  for (int y = 4; y < 14; ++y) {
    for (int x = 4; x < 14; ++x) soft += p.Alpha(x, y) > 0.05f && p.Alpha(x, y) < 0.95f;
  }
  EXPECT_GE(soft, 8);
  const float area = r.width * r.height - (4 - kPi) * radius * radius;
  EXPECT_NEAR(TotalAlpha(p), area, area * 0.005f);
}

TEST(PainterTest, ConcavePolygonFillsItsArmsButNotItsNotch) {
  // A U shape: two arms joined at the bottom, open at the top.
  const std::vector<Vec2> u{{4, 4},  {14, 4}, {14, 24}, {26, 24},
                            {26, 4}, {36, 4}, {36, 36}, {4, 36}};
  Painter p(40, 40);
  p.FillPolygon(u, Color::White());
  EXPECT_FLOAT_EQ(p.Alpha(8, 10), 1.0f);   // left arm
  EXPECT_FLOAT_EQ(p.Alpha(31, 10), 1.0f);  // right arm
  EXPECT_FLOAT_EQ(p.Alpha(20, 30), 1.0f);  // the base
  EXPECT_FLOAT_EQ(p.Alpha(20, 10), 0.0f);  // the notch
  EXPECT_FLOAT_EQ(p.Alpha(38, 20), 0.0f);
  EXPECT_NEAR(TotalAlpha(p), PolygonArea(u), 0.5f);
}

TEST(PainterTest, PolygonEdgesOffThePixelGridArePartlyCovered) {
  Painter p(20, 20);
  p.FillPolygon({{2.25f, 2}, {12.5f, 2}, {12.5f, 12}, {2.25f, 12}}, Color::White());
  EXPECT_NEAR(p.Alpha(2, 5), 0.75f, 1e-4f);
  EXPECT_NEAR(p.Alpha(12, 5), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(p.Alpha(7, 5), 1.0f);
  // A sloped edge: the right triangle's hypotenuse halves the pixels it crosses.
  Painter t(20, 20);
  t.FillPolygon({{0, 0}, {16, 0}, {0, 16}}, Color::White());
  EXPECT_NEAR(t.Alpha(7, 8), 0.5f, 0.05f);
  EXPECT_NEAR(TotalAlpha(t), 128.0f, 0.5f);
}

TEST(PainterTest, NonzeroRuleFillsOverlapsAndReversedContoursCutHoles) {
  Painter star(64, 64);  // a pentagram drawn point to every second point: its centre winds twice
  std::vector<Vec2> pentagram;
  for (int i = 0; i < 5; ++i)
    pentagram.push_back(Vec2{32, 32} + Painter::Direction(i * 144.0f) * 28.0f);
  star.FillPolygon(pentagram, Color::White());
  EXPECT_FLOAT_EQ(star.Alpha(32, 32), 1.0f);

  Painter ring(40, 40);
  const std::vector<Vec2> outer{{4, 4}, {36, 4}, {36, 36}, {4, 36}};
  const std::vector<Vec2> hole{{12, 12}, {12, 28}, {28, 28}, {28, 12}};  // the other way round
  ring.FillPath({outer, hole}, Color::White());
  EXPECT_FLOAT_EQ(ring.Alpha(6, 20), 1.0f);
  EXPECT_FLOAT_EQ(ring.Alpha(20, 20), 0.0f);
  EXPECT_NEAR(TotalAlpha(ring), 32 * 32 - 16 * 16, 0.5f);
}

TEST(PainterTest, ThickLinesHaveRoundCapsAndPolylineJoinsDoNotDoubleUp) {
  Painter p(60, 30);
  p.StrokeLine({15, 15}, {45, 15}, 8, Color::White());
  EXPECT_FLOAT_EQ(p.Alpha(30, 15), 1.0f);
  EXPECT_GT(p.Alpha(12, 15), 0.9f);        // inside the cap, past the end point
  EXPECT_FLOAT_EQ(p.Alpha(11, 11), 0.0f);  // a square cap would cover this corner
  EXPECT_FLOAT_EQ(p.Alpha(30, 20), 0.0f);
  EXPECT_NEAR(TotalAlpha(p), 30 * 8 + kPi * 16, 3.0f);

  Painter half(60, 60);  // a translucent polyline is as dark at its join as along its segments
  half.StrokePolyline({{10, 10}, {30, 30}, {50, 10}}, 6, Color{1, 1, 1, 0.5f});
  EXPECT_NEAR(half.Alpha(30, 29), 0.5f, 1e-3f);
  EXPECT_NEAR(half.Alpha(20, 20), 0.5f, 1e-3f);
}

TEST(PainterTest, SectorsAndArcsCoverOnlyTheirAngles) {
  struct Case {
    int x, y;
    bool covered;
  };
  Painter pie(64, 64);
  pie.FillSector({32, 32}, 28, 0, 0, 90, Color::White());  // from straight up to the right
  Painter band(64, 64);
  band.FillSector({32, 32}, 28, 18, 0, 90, Color::White());
  Painter arc(64, 64);
  arc.StrokeArc({32, 32}, 23, 0, 90, 6, Color::White());
  for (const Case& c :
       {Case{48, 16, true}, Case{15, 16, false}, Case{48, 48, false}, Case{15, 48, false}}) {
    EXPECT_FLOAT_EQ(pie.Alpha(c.x, c.y), c.covered ? 1.0f : 0.0f) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(band.Alpha(c.x, c.y), c.covered ? 1.0f : 0.0f) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(arc.Alpha(c.x, c.y), c.covered ? 1.0f : 0.0f) << c.x << "," << c.y;
  }
  EXPECT_FLOAT_EQ(band.Alpha(36, 28), 0.0f);  // the band's hole
  EXPECT_FLOAT_EQ(pie.Alpha(36, 28), 1.0f);
  EXPECT_NEAR(TotalAlpha(pie), kPi * 28 * 28 / 4, 6.0f);
  EXPECT_GT(arc.Alpha(29, 9), 0.5f);  // the round cap reaches back past the start angle

  Painter wide(64, 64);  // more than half a turn: three quarters, leaving the top-left quadrant
  wide.FillSector({32, 32}, 28, 0, 0, 270, Color::White());
  EXPECT_FLOAT_EQ(wide.Alpha(21, 21), 0.0f);
  EXPECT_FLOAT_EQ(wide.Alpha(21, 42), 1.0f);
  EXPECT_NEAR(TotalAlpha(wide), kPi * 28 * 28 * 0.75f, 8.0f);
}

TEST(PainterTest, CompositesPremultipliedOverAndErases) {
  Painter p(4, 4);
  p.Clear(Color{0, 0, 1, 1});
  p.FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  Color c = p.Pixel(1, 1);
  EXPECT_NEAR(c.r, 0.5f, 1e-6f);
  EXPECT_NEAR(c.b, 0.5f, 1e-6f);
  EXPECT_NEAR(c.a, 1.0f, 1e-6f);

  Painter q(4, 4);  // half red over nothing stays pure red at half alpha
  q.FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  q.FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  c = q.Pixel(2, 2);
  EXPECT_NEAR(c.r, 1.0f, 1e-6f);
  EXPECT_NEAR(c.a, 0.75f, 1e-6f);

  q.SetBlend(Painter::Blend::Erase);
  q.FillRect({0, 0, 2, 4}, Color::White());
  EXPECT_FLOAT_EQ(q.Alpha(1, 1), 0.0f);
  EXPECT_NEAR(q.Alpha(3, 1), 0.75f, 1e-6f);

  uint8_t rgba[4 * 4 * 4];
  q.CopyRgba8(rgba, 16);
  const uint8_t* px = &rgba[(1 * 4 + 3) * 4];  // straight alpha in the bytes
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[3], 191);
}

TEST(PainterTest, GradientsRunFromStartToEnd) {
  Painter p(101, 20);
  p.FillRect({0, 0, 101, 10},
             Paint::Linear({0.5f, 0}, Color{1, 0, 0, 1}, {100.5f, 0}, Color{0, 0, 1, 1}));
  p.FillRect({0, 10, 101, 10},
             Paint::Radial({50.5f, 15.5f}, 50, Color::White(), Color{1, 1, 1, 0}));
  EXPECT_NEAR(p.Pixel(0, 5).r, 1.0f, 1e-5f);
  EXPECT_NEAR(p.Pixel(100, 5).b, 1.0f, 1e-5f);
  EXPECT_NEAR(p.Pixel(50, 5).r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.Pixel(50, 5).b, 0.5f, 1e-5f);
  EXPECT_NEAR(p.Alpha(50, 15), 1.0f, 1e-5f);
  EXPECT_NEAR(p.Alpha(75, 15), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(p.Alpha(100, 15), 0.0f);
}

TEST(PainterTest, DropShadowIsOffsetBlurredAndKeepsItsWeight) {
  Painter p(64, 64);
  p.DropShadow(
      [](Painter& s) {
        s.FillRect({20, 20, 16, 16}, Color::White());
      },
      {4, 6}, 3, Color{0, 0, 0, 1});
  EXPECT_NEAR(TotalAlpha(p), 256.0f, 1.0f);  // blurring spreads the alpha without losing it
  EXPECT_GT(p.Alpha(31, 33), 0.9f);          // the moved square's middle
  EXPECT_GT(p.Alpha(22, 26), 0.05f);         // softened past the square's left edge...
  EXPECT_LT(p.Alpha(22, 26), 0.5f);
  EXPECT_FLOAT_EQ(p.Alpha(5, 5), 0.0f);
  EXPECT_LT(p.Pixel(31, 33).r, 1e-6f);  // in the shadow's colour

  Painter blurred(64, 64);  // a whole-canvas blur keeps premultiplied colour clean at the fringe
  blurred.FillRect({24, 24, 16, 16}, Color{1, 0, 0, 1});
  blurred.Blur(3);
  const Color fringe = blurred.Pixel(20, 32);
  EXPECT_GT(fringe.a, 0.01f);
  EXPECT_NEAR(fringe.r, 1.0f, 1e-4f);
}

TEST(PainterTest, RejectsBadSizesAndReadsOutsideTheCanvas) {
  EXPECT_THROW(Painter(0, 10), std::invalid_argument);
  EXPECT_THROW(Painter(10, -1), std::invalid_argument);
  Painter p(8, 8);
  EXPECT_THROW(p.Pixel(8, 0), std::out_of_range);
  EXPECT_THROW(p.Alpha(0, -1), std::out_of_range);
  EXPECT_THROW(p.Draw(Painter(4, 4)), std::invalid_argument);
  p.FillCircle({-50, -50}, 10, Color::White());  // shapes off the canvas are clipped, not errors
  p.FillPolygon({{100, 100}, {120, 100}, {110, 120}}, Color::White());
  EXPECT_FLOAT_EQ(TotalAlpha(p), 0.0f);
}

}  // namespace
}  // namespace pp
