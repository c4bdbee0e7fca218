/*
 * Shares the engine's own parts with scenes through one Services struct, then advances everything
 * one frame per call. Variable frame time is banked in an accumulator and spent in equal fixed
 * steps. Updates run once per frame, and rendering sees the scene left after destroys and loads.
 */
#include "engine/core/Engine.h"

#include "engine/store/Store.h"

namespace pp {

Engine::Engine(Store* store, uint64_t seed) : random_(seed), services_(), scenes_(services_) {
  services_.store = store;
  services_.random = &random_;
  services_.time = &time_;
  services_.scenes = &scenes_;
  services_.input = &input_;
  services_.display = &display_;
}

Engine::~Engine() = default;

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::Frame(float frameSeconds) {
  time_.Advance(frameSeconds);
  for (EngineSystem* s : systems_) s->PollInput(input_);
  input_.BeginFrame();
  for (EngineSystem* s : systems_) s->DeliverNotifications();

  Scene* scene = scenes_.current();
  fixedStepsLastFrame_ = 0;
  accumulator_ += time_.deltaTime();
  constexpr double kStep = Time::kFixedStep;
  constexpr double kSlack = 1e-7;  // 1/60 + 1/60 + 1/60 is a hair under 0.05 in floats
  while (accumulator_ + kSlack >= kStep && fixedStepsLastFrame_ < kMaxFixedStepsPerFrame) {
    accumulator_ -= kStep;
    ++fixedStepsLastFrame_;
    if (scene) scene->RunFixedStep(Time::kFixedStep);
  }
  // The slack can admit a step slightly larger than the banked time, leaving a tiny negative
  // remainder to clear.
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  if (fixedStepsLastFrame_ == kMaxFixedStepsPerFrame) accumulator_ = 0.0;  // never catch up forever

  if (scene) {
    scene->RunUiEvents();
    scene->RunStartsAndUpdates();
    scene->RunLateUpdates();
    scene->FlushDestroys();
  }
  // A load frees the scene that the local pointer names, so rendering asks for current() again.
  scenes_.ApplyPendingLoad();
  if (services_.store) services_.store->Commit();
  if (Scene* shown = scenes_.current()) {
    for (EngineSystem* s : systems_) s->Render(*shown);
  }
}

}  // namespace pp
