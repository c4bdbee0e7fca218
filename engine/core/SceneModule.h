// A per-scene engine service (physics world, UI event system) that lives and dies with its scene.
#pragma once

namespace pp {

class SceneModule {
 public:
  virtual ~SceneModule() = default;
  virtual void FixedStep(float /*dt*/) {}  // one physics step, with its trigger reports
  virtual void UiEvents() {}                // pointer events to the UI, after physics
};

}  // namespace pp
