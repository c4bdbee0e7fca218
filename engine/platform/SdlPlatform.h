// The desktop platform over SDL2: turns window, touch, mouse, keyboard, gamepad and text events
// into the engine's input, keeps the Display current, pauses on focus loss, and presents each
// rendered frame. Keys and sticks press the zones the current scene's KeyZones binds; the
// gamepad's left stick also steers an on-screen pointer whose A button is a finger.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/GamepadPointer.h"
#include "engine/platform/KeyFingers.h"
#include "engine/platform/PointerOverlay.h"
#include "engine/platform/PointerRouter.h"
#include "engine/platform/Screenshot.h"

union SDL_Event;

namespace pp {

class RenderBackend;
class Window;

class SdlPlatform final : public EngineSystem {
 public:
  // With no window (tests) the display's size stands in for the window's and nothing is shown.
  SdlPlatform(Engine& engine, Window* window);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void PumpEvents();                 // every pending event, between frames
  void WaitForEvent(int timeoutMs);  // while paused: sleeps until an event comes, then pumps
  void HandleEvent(const SDL_Event& event);

  // Engine side: virtual fingers for the current scene's zones and text entry on or off;
  // after the render system has drawn, the capture if one was asked for, then the frame is shown.
  void PollInput(Input& input) override;
  void Render(Scene& scene) override;

  bool paused() const { return !focused_ || minimized_; }
  bool quitRequested() const { return quit_; }
  bool textInputOn() const { return textInput_; }
  // Told on every change of paused(): on a pause the fingers have already lifted.
  void SetPauseHandler(std::function<void(bool paused)> handler) { onPause_ = std::move(handler); }

  void SetCaptureSource(RenderBackend* backend) { captureSource_ = backend; }
  void CaptureNextFrame() { captureNext_ = true; }  // read back in the next Render, before the swap
  Screenshot& screenshot() { return screenshot_; }

  const KeyFingers& keyFingers() const { return keys_; }
  const PointerRouter& pointers() const { return pointers_; }
  const GamepadPointer& gamepadPointer() const { return gamepadPointer_; }
  // The pointer's ring, for RenderSystem::AddOverlay: it must draw above everything.
  Scene& overlayScene() { return overlay_.scene(); }
  const PointerOverlay& overlay() const { return overlay_; }
  void SetPointerRing(const Sprite& ring) { overlay_.SetRing(ring); }  // the gamepad pointer's

 private:
  struct Pads;

  void RefreshDisplay();
  void SetFocus(bool focused, bool minimized);
  void OnKey(int scancode, bool down, bool repeat);
  void OnPadButton(int button, bool down);
  void OnPadAxis(int axis, int value);
  void SetTextInput(bool on);

  Engine& engine_;
  Window* window_;
  PointerRouter pointers_;
  KeyFingers keys_;
  GamepadPointer gamepadPointer_;
  PointerOverlay overlay_;
  std::unique_ptr<Pads> pads_;
  float axes_[6] = {0, 0, 0, 0, 0, 0};  // left x/y, right x/y, triggers; as SDL reports, -1..1
  bool focused_ = true;
  bool minimized_ = false;
  bool quit_ = false;
  bool textInput_ = true;  // SDL starts with text entry on; the first frame sets it as wanted
  bool textInputKnown_ = false;
  std::function<void(bool)> onPause_;
  RenderBackend* captureSource_ = nullptr;
  bool captureNext_ = false;
  Screenshot screenshot_;
};

}  // namespace pp
