// The gamepad's pointer: the left stick steers it, A is a finger at it, and it hides when the pad
// rests or the mouse takes over. First as plain state, then through the platform and the menu.
#include "engine/platform/GamepadPointer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiGeometry.h"
#include "scenes/Sprites.h"
#include "tests/harness/Harness.h"
#include "tests/menu/MenuFixture.h"
#include "tests/platform/TouchProbe.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 1280;
constexpr int kH = 720;
const Vec2 kStart{640, 540};

class PointerState : public ::testing::Test {
 protected:
  GamepadPointer pointer;
  Input input;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      pointer.Update(kDt, kW, kH, input);
      input.BeginFrame();
    }
  }
  const Touch* finger() const { return FindTouch(input, GamepadPointer::kFingerId); }
};

TEST_F(PointerState, StaysHiddenUntilThePadIsUsedThenStartsAboveTheFlightPads) {
  pointer.SetStick(0.2f, -0.25f);  // resting noise inside the dead zone
  Frames(10);
  EXPECT_FALSE(pointer.visible());
  pointer.NoteUse();
  Frames(1);
  EXPECT_TRUE(pointer.visible());
  EXPECT_EQ(pointer.position(), kStart);  // still: the stick's noise moved nothing
}

struct Motion {
  const char* what;
  float x, y;
  Vec2 after;  // where half a second of that push leaves the pointer
};

TEST_F(PointerState, MovesInProportionToThePushBeyondTheDeadZone) {
  // Full push: 1.2 screen heights a second, 432 pixels in half a second on a 720-high screen.
  const Motion kCases[] = {
      {"full right", 1, 0, {640 + 432, 540}},
      {"full down", 0, -1, {640, 540 - 432}},
      {"half way between dead zone and full", -(1 + GamepadPointer::kDeadZone) / 2, 0,
       {640 - 216, 540}},
      {"diagonal, clamped to full", 1, 1, {640 + 432 / std::sqrt(2.0f), 719.5f}},
      {"inside the dead zone", 0.3f, 0.1f, kStart},
  };
  for (const Motion& m : kCases) {
    SCOPED_TRACE(m.what);
    GamepadPointer p;
    p.NoteUse();
    p.Update(kDt, kW, kH, input);
    p.SetStick(m.x, m.y);
    for (int i = 0; i < 30; ++i) p.Update(kDt, kW, kH, input);
    EXPECT_NEAR(p.position().x, m.after.x, 0.05f);
    EXPECT_NEAR(p.position().y, m.after.y, 0.05f);
  }
}

TEST_F(PointerState, StopsAtTheScreensEdgesAndFollowsAResize) {
  pointer.SetStick(-1, -1);
  Frames(180);
  EXPECT_EQ(pointer.position(), Vec2(0.5f, 0.5f));
  pointer.SetStick(1, 1);
  Frames(180);
  EXPECT_EQ(pointer.position(), Vec2(kW - 0.5f, kH - 0.5f));
  pointer.SetStick(0, 0);
  pointer.Update(kDt, kW / 2, kH / 2, input);  // the window halves: the pointer stays inside
  EXPECT_EQ(pointer.position(), Vec2(kW / 2 - 0.5f, kH / 2 - 0.5f));
}

TEST_F(PointerState, AIsAFingerAtThePointerWhileHeldSoDragsWork) {
  pointer.SetPress(true);  // hidden: this press only shows where the pointer is
  Frames(2);
  EXPECT_TRUE(pointer.visible());
  EXPECT_EQ(finger(), nullptr);
  pointer.SetPress(false);
  Frames(1);

  pointer.SetPress(true);
  Frames(1);
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::Began);
  EXPECT_EQ(finger()->position, kStart);
  pointer.SetStick(1, 0);
  Frames(6);
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::Moved);
  EXPECT_EQ(finger()->position, pointer.position());
  EXPECT_GT(finger()->position.x, kStart.x);
  pointer.SetStick(0, 0);
  pointer.SetPress(false);
  Frames(1);
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(finger(), nullptr);
}

TEST_F(PointerState, HidesAfterFiveIdleSecondsButNotWhileAControlIsHeld) {
  pointer.NoteUse();
  Frames(1);
  Frames(static_cast<int>(GamepadPointer::kIdleSeconds / kDt) - 2);
  EXPECT_TRUE(pointer.visible());
  Frames(3);
  EXPECT_FALSE(pointer.visible());

  pointer.NoteUse();
  pointer.SetPress(true);  // shown by this press: a held A is use, however long
  Frames(600);
  EXPECT_TRUE(pointer.visible());
  pointer.SetPress(false);
  pointer.SetStick(0, 0.9f);  // and so is a pushed stick
  Frames(600);
  EXPECT_TRUE(pointer.visible());
}

TEST_F(PointerState, TheMouseHidesItAndLiftsAsFingerUntilAIsPressedAgain) {
  pointer.NoteUse();
  Frames(1);
  pointer.SetPress(true);
  Frames(1);
  ASSERT_NE(finger(), nullptr);
  pointer.HideForMouse();
  Frames(1);
  EXPECT_FALSE(pointer.visible());
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::Ended);
  pointer.SetStick(0, 1);  // the pad again, with A still held from before: it presses nothing
  Frames(2);
  EXPECT_TRUE(pointer.visible());
  EXPECT_EQ(finger(), nullptr);
  pointer.SetPress(false);
  pointer.SetPress(true);
  Frames(1);
  EXPECT_NE(finger(), nullptr);

  pointer.Disconnect();  // the pad is gone: nothing of it stays down
  Frames(1);
  EXPECT_FALSE(pointer.visible());
  EXPECT_EQ(finger()->phase, TouchPhase::Ended);
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, float value) {  // value in -1..1
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(std::lround(value * 32767.0f));
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Pushes the left stick (SDL's y grows down) the way a player steers the pointer onto a point.
void Steer(SdlPlatform& platform, Vec2 stick) {
  platform.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, stick.x));
  platform.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -stick.y));
}

class PointerOnThePlatform : public ::testing::Test {
 protected:
  Harness h;
  SdlPlatform platform{h.engine(), nullptr};

  void SetUp() override {
    h.engine().AddSystem(&platform);
    h.Register(0, [](Scene&) {});
    h.Load(0);
  }
  void Send(const SDL_Event& e) { platform.HandleEvent(e); }
  const Input& input() { return h.engine().input(); }
};

TEST_F(PointerOnThePlatform, TheRingFollowsThePointerAndStartAndBAreTheBackKey) {
  h.Step();
  EXPECT_FALSE(platform.overlay().shown());
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  h.Step();
  EXPECT_TRUE(input().backPressed());
  EXPECT_TRUE(platform.overlay().shown());  // any button is use of the pad
  EXPECT_EQ(platform.overlay().ringCentre(), kStart);
  Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START));
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  h.Step();
  EXPECT_TRUE(input().backPressed());

  Steer(platform, {1, 0});
  h.Step(10);
  EXPECT_GT(platform.gamepadPointer().position().x, kStart.x);
  EXPECT_EQ(platform.overlay().ringCentre(), platform.gamepadPointer().position());
  Steer(platform, {0, 0});

  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  h.Step();
  const Touch* a = FindTouch(input(), GamepadPointer::kFingerId);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->position, platform.gamepadPointer().position());
  Send(MouseMotion(10, 10));  // the mouse takes over
  h.Step();
  EXPECT_EQ(FindTouch(input(), GamepadPointer::kFingerId)->phase, TouchPhase::Ended);
  EXPECT_FALSE(platform.overlay().shown());
  EXPECT_FALSE(input().backPressed());
}

// A real GL ES context on SDL's offscreen driver: the ring draws over the scene at the pointer.
TEST(PointerRing, DrawsOverTheSceneAtThePointer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window window;
  std::string error;
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  if (!window.Open(options, error)) GTEST_SKIP() << "no window here: " << error;
  std::unique_ptr<GlBackend> gl = GlBackend::Create();
  if (!gl) GTEST_SKIP() << "the context cannot run the GL ES 3.0 backend";
  std::vector<uint8_t> shot;
  {
    Engine engine(nullptr, 1);
    RenderSystem render(*gl);
    SdlPlatform platform(engine, &window);
    platform.SetPointerRing(GameSprites().sprite(sprites::kPointerRing));  // as the game does
    render.AddOverlay(&platform.overlayScene());
    platform.SetCaptureSource(gl.get());
    engine.AddSystem(&render);
    engine.AddSystem(&platform);
    engine.scenes().Register(0, [](Scene& s) {
      Camera* cam = s.CreateObject("Camera")->AddComponent<Camera>();
      cam->clear = CameraClear::SolidColor;
      cam->backgroundColor = Color{0, 0, 0, 1};
    });
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    platform.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    for (int frame = 0; frame < 3; ++frame) {
      if (frame == 2) platform.CaptureNextFrame();
      engine.Frame(1.0f / 60);
    }
    ASSERT_TRUE(platform.screenshot().captured());
    EXPECT_EQ(platform.gamepadPointer().position(), Vec2(320, 270));
    shot = platform.screenshot().rgba();
  }
  gl.reset();
  window.Close();
  // The ring is 56 of the 1280x720 reference's units, 28 pixels across here, centred on the
  // pointer: 90 rows from the top of the picture.
  auto red = [&](int x, int y) { return shot[(static_cast<size_t>(y) * 640 + x) * 4]; };
  EXPECT_GT(red(320 + 10, 90), 200);  // on the white band
  EXPECT_GT(red(320 - 10, 90), 200);
  EXPECT_GT(red(320, 90 - 10), 200);
  EXPECT_LT(red(320 + 5, 90), 40);   // the hole: the scene shows through
  EXPECT_LT(red(320 + 20, 90), 40);  // outside it
  EXPECT_LT(red(100, 300), 40);
}

// The real menu scene, played with the gamepad alone: steer onto the Next button, press A.
class GamepadMenu : public MenuFixture {
 protected:
  SdlPlatform platform{h.engine(), nullptr};  // the display's 1280x720 stands in for a window
  void Send(const SDL_Event& e) { platform.HandleEvent(e); }
};

TEST_F(GamepadMenu, TheGamepadAlonePressesNext) {
  Returning();
  h.engine().AddSystem(&platform);
  Open();
  Vec2 target;
  GameObject* next = h.Find("NextButton");
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(ScreenCenterOf(*next, kW, kH, target));

  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));  // hidden: A only shows it
  h.Step();
  Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  h.Step();
  EXPECT_TRUE(platform.gamepadPointer().visible());
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), 1);

  for (int frame = 0; frame < 600; ++frame) {  // a player's steering: fast when far, slow near
    const Vec2 d = target - platform.gamepadPointer().position();
    const float dist = std::hypot(d.x, d.y);
    if (dist < 6) break;
    const float push = std::clamp(dist / 150.0f, 0.45f, 1.0f);
    Steer(platform, {d.x / dist * push, d.y / dist * push});
    h.Step();
  }
  Steer(platform, {0, 0});
  h.Step();
  const Vec2 at = platform.gamepadPointer().position();
  ASSERT_LT(std::hypot(at.x - target.x, at.y - target.y), 10.0f);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), 1);  // steering over it presses nothing

  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  h.Step();
  Send(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  h.Step(2);
  EXPECT_TRUE(manager().levelsDialogActive);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), 2);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 1);
}

}  // namespace
}  // namespace pp
