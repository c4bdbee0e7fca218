// Touch screens and the mouse as fingers in screen pixels, origin bottom-left.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/PointerRouter.h"
#include "tests/platform/TouchProbe.h"

namespace pp {
namespace {

TEST(PointerRouterTest, NormalisedTouchesBecomePixelsFromTheBottomLeft) {
  struct Case {
    float nx, ny;
    int w, h;
    Vec2 want;
  } cases[] = {
      {0.0f, 0.0f, 1280, 720, {0, 720}},  // the window's top-left corner
      {1.0f, 1.0f, 1280, 720, {1280, 0}},   {0.25f, 0.75f, 1280, 720, {320, 180}},
      {0.5f, 0.1f, 1920, 1080, {960, 972}}, {0.25f, 0.25f, 720, 1280, {180, 960}},  // portrait
  };
  for (const Case& c : cases) {
    const Vec2 p = PointerRouter::NormalisedToScreen(c.nx, c.ny, c.w, c.h);
    EXPECT_FLOAT_EQ(p.x, c.want.x) << c.nx << "," << c.ny;
    EXPECT_FLOAT_EQ(p.y, c.want.y) << c.nx << "," << c.ny;
  }
}

TEST(PointerRouterTest, MousePositionsArePixelCentresInDrawablePixels) {
  // Top-left pixel of a 1280x720 window.
  Vec2 p = PointerRouter::WindowToScreen(0, 0, 1280, 720, 1280, 720);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 719.5f);
  // Bottom-right pixel.
  p = PointerRouter::WindowToScreen(1279, 719, 1280, 720, 1280, 720);
  EXPECT_FLOAT_EQ(p.x, 1279.5f);
  EXPECT_FLOAT_EQ(p.y, 0.5f);
  // A high-density screen: the window reports points, the context draws twice as many pixels.
  p = PointerRouter::WindowToScreen(100, 50, 640, 360, 1280, 720);
  EXPECT_FLOAT_EQ(p.x, 201.0f);
  EXPECT_FLOAT_EQ(p.y, 619.0f);
}

TEST(PointerRouterTest, EachDeviceFingerKeepsOneSmallIdWhileDown) {
  Input input;
  PointerRouter router;
  const int64_t kTouch = 7;
  router.TouchDown(kTouch, 123456789, {10, 20}, input);  // device ids can be anything
  router.TouchDown(kTouch, 42, {30, 40}, input);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  const int first = PointerRouter::kFirstTouchFinger;
  ASSERT_NE(FindTouch(input, first), nullptr);
  ASSERT_NE(FindTouch(input, first + 1), nullptr);
  EXPECT_EQ(FindTouch(input, first)->position, Vec2(10, 20));

  router.TouchMove(kTouch, 42, {35, 45}, input);
  router.TouchMove(kTouch, 999, {0, 0}, input);  // a finger that is not down moves nothing
  router.TouchUp(kTouch, 123456789, input);
  input.BeginFrame();
  EXPECT_EQ(FindTouch(input, first)->phase, TouchPhase::Ended);
  EXPECT_EQ(FindTouch(input, first + 1)->position, Vec2(35, 45));
  EXPECT_EQ(FindTouch(input, first + 1)->phase, TouchPhase::Moved);

  // A new finger takes the lowest free id; the same device id on another screen is another finger.
  router.TouchDown(99, 42, {50, 60}, input);
  input.BeginFrame();
  const Touch* reused = FindTouch(input, first);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->phase, TouchPhase::Began);
  EXPECT_EQ(reused->position, Vec2(50, 60));
  EXPECT_EQ(router.fingersDown(), 2);
}

TEST(PointerRouterTest, FingersPastTheLimitAreIgnoredAndIdsStayBelowTheMouse) {
  Input input;
  PointerRouter router;
  for (int i = 0; i < PointerRouter::kMaxTouches + 5; ++i) router.TouchDown(1, i, {1, 1}, input);
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), PointerRouter::kMaxTouches);
  for (int i = 0; i < input.touchCount(); ++i) {
    EXPECT_LT(input.GetTouch(i).fingerId, PointerRouter::kMouseFinger);
  }
}

TEST(PointerRouterTest, TheMouseIsOneFingerWhileItsButtonIsDown) {
  Input input;
  PointerRouter router;
  router.MouseMove({5, 5}, input);  // hovering touches nothing
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);

  router.MouseDown({100, 200}, input);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, PointerRouter::kMouseFinger);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  router.MouseMove({110, 190}, input);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).position, Vec2(110, 190));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, -10));

  router.MouseUp(input);
  router.MouseUp(input);  // a second release lifts nothing more
  router.MouseMove({0, 0}, input);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(router.fingersDown(), 0);
}

TEST(PointerRouterTest, LiftAllLiftsTouchesAndTheMouseEvenBeforeTheirFirstFrame) {
  Input input;
  PointerRouter router;
  router.TouchDown(1, 1, {1, 1}, input);
  input.BeginFrame();
  router.TouchDown(1, 2, {2, 2}, input);  // not yet seen by a frame
  router.MouseDown({3, 3}, input);
  router.LiftAll(input);
  EXPECT_EQ(router.fingersDown(), 0);
  for (int frame = 0; frame < 3; ++frame) input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace pp
