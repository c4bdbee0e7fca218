// What the desktop platform makes of SDL's events, fed as SDL would deliver them, no window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/KeyZones.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/harness/Harness.h"
#include "tests/platform/TouchProbe.h"

namespace pp {
namespace {

// Builds SDL events by hand and feeds them to the platform's HandleEvent, then checks the touches,
// back key, typed text, pause state and orientation that result. The small builders zero an event
// and fill in just the fields a test needs. The fixture runs the platform as a system of the
// harness engine, so most tests send events, call Step and then read Input. Pause, quit and
// orientation are checked right after the event, with no Step between. Scene 0 supplies the zones,
// event system and text field; scene 1 is empty, for the test that leaves a scene with a key held.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny, SDL_TouchID touch = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID there marks an event that SDL made
// from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Only the scancode is set and the keycode stays zero, so these tests rely on the platform reading
// physical keys.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// SDL axes span -32768 to 32767, so a value of -20000 is a push of about 0.61.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// Copying at most size - 1 bytes into the zeroed event keeps the final zero, so the text is
// terminated; longer text is cut.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

class SdlPlatformTest : public ::testing::Test {
 protected:
  Harness h;
  // Built from h.engine(), so it has to be declared after h.
  SdlPlatform platform{h.engine(), nullptr};  // the display's 1280x720 stands in for a window
  std::vector<bool> pauses;
  InputField* field = nullptr;

  void SetUp() override {
    // Step reaches the platform only as a system of the engine; text input, for one, switches on
    // in a Step with no event sent.
    h.engine().AddSystem(&platform);
    platform.SetPauseHandler([this](bool paused) { pauses.push_back(paused); });
    h.Register(0, [this](Scene& s) {
      KeyZones& zones = s.GetOrAddModule<KeyZones>();
      zones.Bind(Key::Up, Rect{0, 480, 300, 120});  // centre (150, 540)
      zones.Bind(Key::LeftStickUp, Rect{1000, 600, 80, 40});
      s.GetOrAddModule<EventSystem>();
      field = s.CreateObject("Field")->AddComponent<InputField>();
    });
    h.Register(1, [](Scene&) {});
    h.Load(0);
  }
  void Send(const SDL_Event& e) { platform.HandleEvent(e); }
  const Input& input() { return h.engine().input(); }
};

TEST_F(SdlPlatformTest, TouchesArriveInPixelsWithTheOriginAtTheBottomLeft) {
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.1f));
  h.Step();
  ASSERT_EQ(input().touchCount(), 1);
  // x is 0.25 * 1280 = 320. SDL measures y from the top, so it is flipped: (1 - 0.1) * 720 = 648.
  EXPECT_EQ(input().GetTouch(0).position, Vec2(320, 648));
  Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  h.Step();
  EXPECT_EQ(input().GetTouch(0).position, Vec2(640, 360));
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(320, -288));
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  h.Step();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlPlatformTest, TheMouseIsOneFingerAndSdlsEchoesAreIgnored) {
  // SDL echoes a touch as a mouse and may echo the mouse as a touch: neither is a second finger.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // Only the left button acts as a finger, so this press adds none either.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  h.Step();
  EXPECT_EQ(input().touchCount(), 0);

  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  h.Step();
  ASSERT_EQ(input().touchCount(), 1);
  // The half is the pixel's centre: x is 100 + 0.5 and y is 720 - 100 - 0.5 = 619.5.
  EXPECT_EQ(input().GetTouch(0).position, Vec2(100.5f, 619.5f));
  Send(MouseMotion(200, 300, SDL_TOUCH_MOUSEID));  // an echo does not move it
  Send(MouseMotion(101, 100));
  h.Step();
  EXPECT_EQ(input().GetTouch(0).position, Vec2(101.5f, 619.5f));
  Send(MouseButton(SDL_MOUSEBUTTONUP, 101, 100));
  h.Step();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlPlatformTest, EscapeAndTheGamepadsBAreTheBackKey) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  h.Step();
  // backPressed holds for the one frame after the press, which is why the next Step reads false
  // although Escape is still down.
  EXPECT_TRUE(input().backPressed());
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));  // held: the key repeats, back does not
  h.Step();
  EXPECT_FALSE(input().backPressed());
  Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  h.Step();
  EXPECT_TRUE(input().backPressed());
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));  // A is a key, not back
  h.Step();
  EXPECT_FALSE(input().backPressed());
}

TEST_F(SdlPlatformTest, KeysAndSticksPressTheSceneZonesUntilTheSceneGoes) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -20000));  // SDL's y grows down: this is up
  h.Step();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(FindTouch(input(), KeyFingers::FingerIdOf(Key::Up))->position, Vec2(150, 540));
  EXPECT_EQ(FindTouch(input(), KeyFingers::FingerIdOf(Key::LeftStickUp))->position,
            Vec2(1040, 620));

  // About 0.24 of full travel, too little to count as a push, while the -20000 above was enough.
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -8000));  // back inside the dead zone
  h.Step();
  EXPECT_EQ(FindTouch(input(), KeyFingers::FingerIdOf(Key::LeftStickUp))->phase, TouchPhase::Ended);

  h.engine().scenes().LoadScene(1);  // the arrow stays held into a scene that binds nothing
  h.Step();
  // An Ended touch lasts one frame, so finding it after this second Step means the lift came in
  // here, once the scene had changed. The third Step drops it.
  h.Step();
  const Touch* up = FindTouch(input(), KeyFingers::FingerIdOf(Key::Up));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->phase, TouchPhase::Ended);
  h.Step();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlPlatformTest, LosingFocusLiftsEveryFingerAndPausesUntilItComesBack) {
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
  h.Step();
  EXPECT_EQ(input().touchCount(), 3);
  Send(Finger(SDL_FINGERDOWN, 6, 0.2f, 0.2f));  // still on its way to a frame

  // Everything is lifted as the event is handled, including finger 6, which no frame has seen yet.
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(platform.paused());
  EXPECT_EQ(pauses, std::vector<bool>{true});
  Send(Finger(SDL_FINGERDOWN, 7, 0.3f, 0.3f));  // nothing counts while paused
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  // Lost focus and being minimised are separate reasons to pause. The handler hears only of
  // changes, so this second reason adds no call, and play resumes once both are gone.
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
  EXPECT_TRUE(platform.paused());
  EXPECT_EQ(pauses.size(), 1u);
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(platform.paused());
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  // Three frames leave room for a finger that was never seen to begin, end and disappear. No
  // key-up was sent for the arrow, so only the pause can have released it.
  h.Step(3);
  EXPECT_EQ(input().touchCount(), 0);  // no finger comes back: the arrow counts as released
  EXPECT_FALSE(input().backPressed());
  EXPECT_EQ(platform.pointers().fingersDown(), 0);
  EXPECT_EQ(platform.keyFingers().fingersDown(), 0);
}

TEST_F(SdlPlatformTest, TypingReachesTheFocusedFieldOnlyWhileOneIsFocused) {
  h.Step();
  EXPECT_FALSE(platform.textInputOn());
  Send(Text("x"));  // no field focused: not typing
  // Selecting the field does not switch text input on by itself; the platform notices the focus in
  // the next Step.
  h.scene().module<EventSystem>()->SetSelected(&field->gameObject());
  h.Step();
  EXPECT_TRUE(platform.textInputOn());
  EXPECT_EQ(field->text(), "");

  Send(Text("h\xC3\xA9"));  // "hé"
  Send(Text("!"));
  // Text and keys reach the field in the order sent, so Backspace takes off the "!" and leaves the
  // two-byte é whole.
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  h.Step();
  EXPECT_EQ(field->text(), "h\xC3\xA9");

  h.scene().module<EventSystem>()->SetSelected(nullptr);
  h.Step();
  EXPECT_FALSE(platform.textInputOn());
}

TEST_F(SdlPlatformTest, QuitIsRequestedByTheWindow) {
  EXPECT_FALSE(platform.quitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  Send(e);
  EXPECT_TRUE(platform.quitRequested());
}

TEST_F(SdlPlatformTest, TheDisplayKnowsItsOrientation) {
  Display& d = h.engine().display();
  d.width = 720;
  d.height = 1280;
  Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(d.orientation, Orientation::Portrait);
  // A square screen counts as landscape; portrait needs a height greater than the width.
  d.width = 1280;
  d.height = 1280;
  Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(d.orientation, Orientation::LandscapeLeft);
}

}  // namespace
}  // namespace pp
