// Held keys and pushed sticks press the zones the scene bound them to, as virtual fingers.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/KeyZones.h"
#include "engine/platform/KeyFingers.h"
#include "engine/platform/PointerRouter.h"
#include "tests/harness/Harness.h"
#include "tests/platform/TouchProbe.h"

namespace pp {
namespace {

// Binds five zones in a scene and checks that held keys, sticks and triggers turn into touches
// that Input reports. A test changes the state in keys with SetKey, SetStick or SetTrigger; then
// Frame runs Update, which matches that state against the zones, and BeginFrame, which makes the
// result readable. Each touch is found by the fixed finger id of its key. Fingers last from one
// frame to the next, so the order of calls within a test matters. The last test checks the
// KeyZones module without any fingers.
class KeyFingersTest : public ::testing::Test {
 protected:
  Harness h;  // a scene to own the KeyZones module
  KeyZones* zones = nullptr;
  Input input;
  KeyFingers keys;

  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    zones = &h.scene().GetOrAddModule<KeyZones>();
    // Zones are laid out for a 1280x720 screen. Rect is x, y, width, height, so this centre is 0 +
    // 300/2 = 150 and 480 + 120/2 = 540.
    zones->Bind(Key::Up, Rect{0, 480, 300, 120});  // centre (150, 540)
    zones->Bind(Key::Left, Rect{0, 0, 100, 360});  // centre (50, 180)
    zones->Bind(Key::LeftStickUp, Rect{1000, 600, 80, 40});
    zones->Bind(Key::LeftStickRight, Rect{1100, 300, 40, 40});
    zones->Bind(Key::RightTrigger, Rect{1200, 0, 80, 80});
  }
  // Update has to come before BeginFrame, or a press would show one frame late. The parameter h is
  // the screen height and hides the harness member.
  void Frame(int w = 1280, int h = 720) {
    keys.Update(zones, w, h, input);
    input.BeginFrame();
  }
  const Touch* FingerOf(Key k) const { return FindTouch(input, KeyFingers::FingerIdOf(k)); }
};

TEST_F(KeyFingersTest, AHeldKeyHoldsAFingerAtItsZonesCentreScaledToTheScreen) {
  struct Case {
    int w, h;
    Vec2 want;
  } cases[] = {{1280, 720, {150, 540}},
               {2560, 1440, {300, 1080}},
               {1920, 1080, {225, 810}},
               {1000, 1000, {117.1875f, 750}}};
  // Each axis scales on its own: at 1000x1000, x is 150 * 1000 / 1280 = 117.1875 and y is 540 *
  // 1000 / 720 = 750. A round ends with no touches left, so the next can start at Began.
  for (const Case& c : cases) {
    keys.SetKey(Key::Up, true);
    Frame(c.w, c.h);
    const Touch* t = FingerOf(Key::Up);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t->position.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(t->position.y, c.want.y) << c.w << "x" << c.h;
    Frame(c.w, c.h);
    EXPECT_EQ(FingerOf(Key::Up)->phase, TouchPhase::Stationary);  // held: stays put
    keys.SetKey(Key::Up, false);
    Frame(c.w, c.h);
    EXPECT_EQ(FingerOf(Key::Up)->phase, TouchPhase::Ended);
    Frame(c.w, c.h);
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(KeyFingersTest, TwoKeysAreTwoFingersAndReleasingOneKeepsTheOther) {
  keys.SetKey(Key::Up, true);
  keys.SetKey(Key::Left, true);  // a diagonal
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(FingerOf(Key::Left)->position, Vec2(50, 180));
  keys.SetKey(Key::Up, false);
  Frame();
  EXPECT_EQ(FingerOf(Key::Up)->phase, TouchPhase::Ended);
  EXPECT_EQ(FingerOf(Key::Left)->phase, TouchPhase::Stationary);
  // Input still lists the Ended touch in this frame, while fingersDown has already dropped it.
  EXPECT_EQ(keys.fingersDown(), 1);
}

TEST_F(KeyFingersTest, VirtualFingerIdsStayClearOfTouchesAndTheMouse) {
  // An id shared with a touch or the mouse would let one finger move or lift the other.
  for (int k = 0; k < kKeyCount; ++k) {
    const int id = KeyFingers::FingerIdOf(static_cast<Key>(k));
    EXPECT_GT(id, PointerRouter::kMouseFinger);
    EXPECT_GE(id, PointerRouter::kFirstTouchFinger + PointerRouter::kMaxTouches);
  }
}

TEST_F(KeyFingersTest, UnboundKeysAndScenesWithoutZonesPressNothing) {
  keys.SetKey(Key::Space, true);  // not bound here
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  keys.SetKey(Key::Up, true);
  Frame();
  ASSERT_NE(FingerOf(Key::Up), nullptr);
  // Null zones lift the finger but leave the key held, so it takes the Unbind below to keep it
  // from pressing again when the zones return.
  keys.Update(nullptr, 1280, 720, input);  // the next scene binds nothing
  input.BeginFrame();
  EXPECT_EQ(FingerOf(Key::Up)->phase, TouchPhase::Ended);
  zones->Unbind(Key::Up);
  Frame();
  Frame();
  EXPECT_EQ(input.touchCount(), 0);  // still held, but no longer bound
}

TEST_F(KeyFingersTest, SticksAndTriggersPressOnlyPastTheDeadZone) {
  struct Case {
    float x, y, trigger;
    bool up, right, rightTrigger;
  } cases[] = {
      {0.0f, 0.30f, 0.30f, false, false, false},  // inside the dead zone
      {0.0f, 0.40f, 0.40f, true, false, true},
      {0.5f, 0.5f, 0.0f, true, true, false},     // pushed up and right at once
      {0.9f, -0.9f, 1.0f, false, true, true},    // down is not up
      {-0.9f, 0.0f, 0.0f, false, false, false},  // left is not bound
  };
  // The rows share keys and input, so each also checks the change from the row before: going from
  // the third to the fourth, up lifts while right stays down.
  for (const Case& c : cases) {
    keys.SetStick(Stick::Left, c.x, c.y);
    keys.SetTrigger(Key::RightTrigger, c.trigger);
    Frame();
    EXPECT_EQ(keys.held(Key::LeftStickUp), c.up) << c.x << "," << c.y;
    EXPECT_EQ(keys.held(Key::LeftStickDown), c.y < -KeyFingers::kDeadZone);
    EXPECT_EQ(keys.held(Key::LeftStickLeft), c.x < -KeyFingers::kDeadZone);
    // A finger released by this row is still listed as Ended, so touchCount would be too high
    // here.
    EXPECT_EQ(LiveTouches(input), int(c.up) + int(c.right) + int(c.rightTrigger))
        << c.x << "," << c.y << " trigger " << c.trigger;
    const Touch* up = FingerOf(Key::LeftStickUp);
    EXPECT_EQ(up && up->phase != TouchPhase::Ended, c.up);
  }
  keys.SetStick(Stick::Right, 0, 1);  // the other stick is its own set of keys
  EXPECT_TRUE(keys.held(Key::RightStickUp));
  EXPECT_FALSE(keys.held(Key::LeftStickDown));
  keys.ReleaseGamepad();
  Frame();
  EXPECT_EQ(LiveTouches(input), 0);
}

TEST_F(KeyFingersTest, AHeldFingerFollowsTheScreenWhenItChangesSize) {
  keys.SetKey(Key::Up, true);
  Frame(1280, 720);
  // No key changes here, only the size, so the same finger must move rather than lift and press
  // again.
  Frame(2560, 1440);
  const Touch* t = FingerOf(Key::Up);
  EXPECT_EQ(t->phase, TouchPhase::Moved);
  EXPECT_EQ(t->position, Vec2(300, 1080));
}

TEST_F(KeyFingersTest, LiftAllLetsGoOfEveryKeyAndStick) {
  keys.SetKey(Key::Up, true);
  keys.SetStick(Stick::Left, 0, 1);
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
  // LiftAll reports to input itself, so the BeginFrame below shows the lift without an Update.
  keys.LiftAll(input);
  input.BeginFrame();
  EXPECT_EQ(LiveTouches(input), 0);
  Frame();  // nothing comes back by itself: the keys count as released
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(keys.held(Key::Up));
}

TEST(KeyZonesTest, BindingsReplaceUnbindAndClear) {
  Harness h;
  h.Register(0, [](Scene& s) { s.GetOrAddModule<KeyZones>().Bind(Key::Space, {10, 10, 20, 20}); });
  h.Load(0);
  KeyZones* zones = h.scene().module<KeyZones>();
  ASSERT_NE(zones, nullptr);
  // A second Bind replaces the first, so the count stays 1 and the centre becomes 100 + 40/2 =
  // 120, 100 + 20/2 = 110.
  zones->Bind(Key::Space, {100, 100, 40, 20});
  ASSERT_NE(zones->zone(Key::Space), nullptr);
  EXPECT_EQ(zones->FingerPosition(Key::Space, 1280, 720), Vec2(120, 110));
  EXPECT_EQ(zones->boundCount(), 1);
  zones->Bind(Key::Q, {0, 0, 1, 1});
  zones->Unbind(Key::Space);
  EXPECT_EQ(zones->zone(Key::Space), nullptr);
  EXPECT_EQ(zones->boundCount(), 1);
  zones->Clear();
  EXPECT_EQ(zones->zone(Key::Q), nullptr);
  zones->Bind(Key::Count, {0, 0, 1, 1});  // not a key: ignored
  EXPECT_EQ(zones->boundCount(), 0);
}

}  // namespace
}  // namespace pp
