// The frame loop: owns the clock, the generator, input and the scenes, and runs one frame at a time.
// One frame: input -> SDK notifications -> fixed physics steps with their trigger events ->
// UI events -> Start/Update -> LateUpdate -> deferred destroys and scene load -> store commit ->
// render.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace pp {

class Store;

// An app-wide part of the loop that is not a scene's: the platform, an SDK, the renderer.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput(Input& /*input*/) {}  // feed the frame's events
  virtual void DeliverNotifications() {}       // SDK callbacks, on the main thread
  virtual void Render(Scene& /*scene*/) {}
};

class Engine {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 16;  // a 1/3 s frame still gets all its steps

  Engine(Store* store, uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void AddSystem(EngineSystem* system);  // not owned; runs in the order added
  void Frame(float frameSeconds);        // the previous frame's duration

  Services& services() { return services_; }
  SceneManager& scenes() { return scenes_; }
  Scene* scene() const { return scenes_.current(); }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Display& display() { return display_; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  Time time_;
  Random random_;
  Input input_;
  Display display_;
  Services services_;
  SceneManager scenes_;
  std::vector<EngineSystem*> systems_;
  double accumulator_ = 0.0;
  int fixedStepsLastFrame_ = 0;
};

}  // namespace pp
