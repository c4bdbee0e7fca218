/*
 * Routes SDL events into Input three ways: PointerRouter takes touches and the mouse, KeyFingers
 * takes keys and pads, and GamepadPointer takes the left stick and A. Touches and mouse presses
 * reach Input as their events are handled, while key and stick state is only stored until
 * PollInput turns it into fingers once a frame. Losing focus or being minimized pauses: SetFocus
 * lets everything go, and new touch, mouse and bound-key presses are dropped until the pause ends.
 * Render comes last in the frame and takes a requested capture before the swap.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/KeyZones.h"
#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"

namespace pp {

// Defined here so that the header needs no SDL types. The handles in `open` are owned: each is
// closed when its pad is removed, or else in the destructor.
struct SdlPlatform::Pads {
  bool started = false;
  std::vector<SDL_GameController*> open;
};

namespace {

// Scan codes: the same places on any keyboard layout.
constexpr struct {
  SDL_Scancode code;
  Key key;
} kKeyboard[] = {
    {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},          {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_Q, Key::Q},          {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},          {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_C, Key::C},          {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LCTRL, Key::Ctrl},   {SDL_SCANCODE_RCTRL, Key::Ctrl},
};

// B and Start are absent because OnPadButton turns them into the back key before it looks here. A
// is listed although it also presses the pointer, so one press feeds both.
constexpr struct {
  SDL_GameControllerButton button;
  Key key;
} kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::GamepadA},
    {SDL_CONTROLLER_BUTTON_X, Key::GamepadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::GamepadY},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::DPadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::RightShoulder},
};

// A miss leaves `out` untouched, so the caller must test the result before reading it.
bool KeyOf(SDL_Scancode code, Key& out) {
  for (const auto& k : kKeyboard) {
    if (k.code == code) {
      out = k.key;
      return true;
    }
  }
  return false;
}

bool PadKeyOf(int button, Key& out) {
  for (const auto& b : kPadButtons) {
    if (b.button == button) {
      out = b.key;
      return true;
    }
  }
  return false;
}

}  // namespace

SdlPlatform::SdlPlatform(Engine& engine, Window* window)
    : engine_(engine),
      window_(window),
      overlay_(engine.services()),
      pads_(std::make_unique<Pads>()) {
  if (window_) {
    // Without a window, or when this fails, `started` stays false and device-added events open
    // nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      pads_->started = true;  // pads already plugged in arrive as device-added events
    } else {
      std::fprintf(stderr, "padpilot: no gamepad support: %s\n", SDL_GetError());
    }
  }
  RefreshDisplay();
}

SdlPlatform::~SdlPlatform() {
  // Handles close before their subsystem quits, and the quit is made only to match a start that
  // succeeded.
  for (SDL_GameController* pad : pads_->open) SDL_GameControllerClose(pad);
  if (pads_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPlatform::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::WaitForEvent(int timeoutMs) {
  SDL_Event e;
  // Only the first event is waited for; the pump then drains the rest without blocking, and it
  // also runs after a timeout.
  if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(e);
  PumpEvents();
}

void SdlPlatform::RefreshDisplay() {
  Display& d = engine_.display();
  if (window_) {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // An empty size, such as the 0 x 0 Window reports when it is not open, leaves the last good
    // one in place.
    if (w > 0 && h > 0) {
      d.width = w;
      d.height = h;
    }
  }
  d.orientation = d.width >= d.height ? Orientation::LandscapeLeft : Orientation::Portrait;
}

// The two flags make one paused state, and only a change of that state goes further. Losing focus
// and then being minimized gives one pause; being restored without focus does not end it, and
// regaining focus then does.
void SdlPlatform::SetFocus(bool focused, bool minimized) {
  const bool wasPaused = paused();
  focused_ = focused;
  minimized_ = minimized;
  if (paused() == wasPaused) return;
  if (paused()) {
    Input& input = engine_.input();
    pointers_.LiftAll(input);  // also fingers whose press has not reached a frame yet
    keys_.LiftAll(input);
    gamepadPointer_.LiftAll(input);
    input.CancelAll();
    // OnPadAxis resends all the axes on each event, so a tilt left here would come back as soon as
    // another axis moved.
    for (float& a : axes_) a = 0.0f;
  }
  // Called last, so the handler finds the new state set and the input already let go.
  if (onPause_) onPause_(paused());
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
  Input& input = engine_.input();
  const Display& d = engine_.display();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:  // a phone sends these where a desktop loses focus
      // Each event changes one flag and passes the other through, so coming to the foreground
      // cannot stand in for regaining focus.
      SetFocus(focused_, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocus(focused_, false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshDisplay();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocus(false, minimized_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(true, minimized_);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetFocus(focused_, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetFocus(focused_, false);
          break;
        default:
          break;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse, seen as such
      if (paused()) break;
      const Vec2 at =
          PointerRouter::NormalisedToScreen(e.tfinger.x, e.tfinger.y, d.width, d.height);
      if (e.type == SDL_FINGERDOWN) {
        gamepadPointer_.HideForMouse();  // a finger on the glass needs no pointer
        pointers_.TouchDown(e.tfinger.touchId, e.tfinger.fingerId, at, input);
      } else if (e.type == SDL_FINGERMOTION) {
        pointers_.TouchMove(e.tfinger.touchId, e.tfinger.fingerId, at, input);
      } else {
        pointers_.TouchUp(e.tfinger.touchId, e.tfinger.fingerId, input);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      const bool motion = e.type == SDL_MOUSEMOTION;
      if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID)
        break;  // a finger's echo
      if (!motion && e.button.button != SDL_BUTTON_LEFT) break;
      // With no window the two sizes are equal, so the conversion scales by 1.
      int ww = d.width, wh = d.height;
      if (window_) window_->WindowSize(ww, wh);
      const int x = motion ? e.motion.x : e.button.x;
      const int y = motion ? e.motion.y : e.button.y;
      const Vec2 at = PointerRouter::WindowToScreen(x, y, ww, wh, d.width, d.height);
      gamepadPointer_.HideForMouse();
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A down is refused while paused but an up is passed on, so the button cannot stay held;
        // MouseUp ignores an up that had no down.
        if (!paused()) pointers_.MouseDown(at, input);
      } else if (e.type == SDL_MOUSEBUTTONUP) {
        pointers_.MouseUp(input);
      } else {
        pointers_.MouseMove(at, input);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      if (textInput_) input.TypeText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (pads_->started) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          pads_->open.push_back(pad);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto& open = pads_->open;
      for (auto it = open.begin(); it != open.end(); ++it) {
        // On removal `which` is an instance id, whereas on adding it was a device index, so the
        // handle is found by comparing ids.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          open.erase(it);
          break;
        }
      }
      // Pads share one set of buttons and axes, so this rests them all, even if another pad is
      // still open.
      keys_.ReleaseGamepad();  // whatever it held is let go
      for (float& a : axes_) a = 0.0f;
      if (open.empty()) gamepadPointer_.Disconnect();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnPadAxis(e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

// Escape, the phone's back key, Backspace and F11 are dealt with first and return, so they never
// reach the zone keys.
void SdlPlatform::OnKey(int scancode, bool down, bool repeat) {
  Input& input = engine_.input();
  const SDL_Scancode sc = static_cast<SDL_Scancode>(scancode);
  if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
    if (down && !repeat && !paused()) input.PressBack();
    return;
  }
  if (sc == SDL_SCANCODE_BACKSPACE) {
    if (down && textInput_) input.Backspace();  // held down, it repeats
    return;
  }
  if (sc == SDL_SCANCODE_F11) {
    if (down && !repeat && window_) window_->ToggleFullscreen();
    return;
  }
  Key key;
  // A repeat adds nothing to a key already held. A press while paused is stored as released, and a
  // release goes through in either state.
  if (KeyOf(sc, key) && !repeat) keys_.SetKey(key, down && !paused());
}

void SdlPlatform::OnPadButton(int button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_START) {
    // Start pauses a flight, which in this game is the back key's job.
    if (down && !paused()) engine_.input().PressBack();
    if (!paused()) gamepadPointer_.NoteUse();
    return;
  }
  // The release is passed on even while paused, so the press cannot outlast the button.
  if (button == SDL_CONTROLLER_BUTTON_A) gamepadPointer_.SetPress(down && !paused());
  else if (!paused()) gamepadPointer_.NoteUse();
  Key key;
  if (PadKeyOf(button, key)) keys_.SetKey(key, down && !paused());
}

void SdlPlatform::OnPadAxis(int axis, int value) {
  // Guards the index into axes_, which has one entry for each of SDL's six axes.
  if (axis < 0 || axis >= 6) return;
  // SDL's range runs from -32768 to 32767, so the lowest value falls just past -1 and is clamped;
  // 16384 gives about 0.5.
  const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  axes_[axis] = paused() ? 0.0f : v;
  // SDL's sticks report y growing downwards; ours grows up.
  keys_.SetStick(Stick::Left, axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]);
  keys_.SetStick(Stick::Right, axes_[SDL_CONTROLLER_AXIS_RIGHTX],
                 -axes_[SDL_CONTROLLER_AXIS_RIGHTY]);
  keys_.SetTrigger(Key::LeftTrigger, axes_[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
  keys_.SetTrigger(Key::RightTrigger, axes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
  gamepadPointer_.SetStick(axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]);
  // The left stick is left out because SetStick has just passed it to the pointer. The dead zone
  // keeps a resting stick's drift from counting as use: 8000 gives about 0.24 and is ignored,
  // 16384 gives about 0.5 and counts.
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY &&
      std::fabs(v) > KeyFingers::kDeadZone && !paused()) {
    gamepadPointer_.NoteUse();  // the right stick or a trigger: the pad is in use
  }
}

void SdlPlatform::SetTextInput(bool on) {
  // Until the first call has gone through, the stored value is only an assumption, so that call
  // reaches SDL even when it matches. After that only changes do, although PollInput asks every
  // frame.
  if (textInputKnown_ && on == textInput_) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  textInput_ = on;
  textInputKnown_ = true;
}

void SdlPlatform::PollInput(Input& input) {
  Scene* scene = engine_.scene();
  const Display& d = engine_.display();
  // With no scene the zones are null, so no key has a finger, and text entry is turned off below.
  keys_.Update(scene ? scene->module<KeyZones>() : nullptr, d.width, d.height, input);
  gamepadPointer_.Update(engine_.time().deltaTime(), d.width, d.height, input);
  // Shown after the pointer's update, so the ring is placed where the pointer is in this frame and
  // not the last.
  overlay_.Show(gamepadPointer_.visible(), gamepadPointer_.position());
  const EventSystem* ui = scene ? scene->module<EventSystem>() : nullptr;
  SetTextInput(ui && ui->wantsTextInput());  // on only while an input field is focused
}

void SdlPlatform::Render(Scene& /*scene*/) {
  if (captureNext_ && captureSource_) screenshot_.Capture(*captureSource_);
  // Cleared whether or not the read succeeded, so a request lasts for one frame and is not
  // retried.
  captureNext_ = false;
  if (window_) window_->Swap();
}

}  // namespace pp
