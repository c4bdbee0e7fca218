// Drives the real engine headless for tests: build a scene, step frames with a fixed step,
// put fingers down and lift them at pixel positions, press back, type text, read the store.
// It hands the scenes what the app would: a silent mixer, the game's fonts, and a device with no
// system language, the date pinned to 2026-06-15 and links handed to `true` instead of a browser.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/device/Device.h"
#include "engine/store/Store.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/gameservices/GameServicesSdk.h"

namespace pp {

class Harness {
 public:
  explicit Harness(uint64_t seed = 1, float fixedDt = 1.0f / 60.0f);  // in-memory store
  Harness(std::unique_ptr<Store> store, uint64_t seed, float fixedDt);
  ~Harness();

  Engine& engine() { return *engine_; }
  Store& store() { return *store_; }
  AudioSystem& audio() { return *audio_; }
  Device& device() { return *device_; }
  Settings& settings() { return settings_; }  // empty: every setting's default
  Scene& scene() { return *engine_->scene(); }  // the current scene
  // The SDK stand-ins, in process: ads load by the next frame, services answer by the next frame.
  AdsSdk& ads() { return *ads_; }
  GameServicesSdk& gameServices() { return *gameServices_; }

  void Register(int index, SceneManager::Builder builder);
  void Load(int index);        // at once, as the app's first scene
  void Step(int frames = 1);   // that many frames of the fixed step
  void StepSeconds(float seconds);
  // The window or screen changes size under the running scene, as the platform reports a resize:
  // seen by the next frame.
  void Resize(int width, int height);

  // Fingers in screen pixels, origin at the bottom-left, as the platform reports them.
  void FingerDown(int finger, float x, float y);
  void FingerMove(int finger, float x, float y);
  void FingerUp(int finger);
  void Tap(float x, float y);                 // down for one frame, up the next
  void Hold(float x, float y, int frames);    // a finger held for that many frames, then lifted
  void PressBack();                           // seen by the next frame
  void Type(std::string_view utf8);
  void Backspace();
  // Taps the centre of a UI element found by name, as a finger would: the topmost control there
  // gets it, so a dialog over the element takes the tap. False when the element is not on screen.
  bool TapObject(std::string_view name);

  GameObject* Find(std::string_view name) { return scene().Find(name); }

 private:
  std::unique_ptr<Store> store_;
  Settings settings_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AdsSdk> ads_;  // after the engine: its scenes go first
  std::unique_ptr<GameServicesSdk> gameServices_;
  float dt_;
  int tapFinger_ = 100;  // taps use their own finger ids, away from held ones
};

}  // namespace pp
