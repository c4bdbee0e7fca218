// Scenes registered by index; a load takes effect at the end of the frame and replaces the scene whole.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Scene.h"

namespace pp {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;  // creates objects, sets fields, binds handlers

  explicit SceneManager(Services& services) : services_(services) {}
  ~SceneManager();

  void Register(int index, Builder builder);
  bool IsRegistered(int index) const { return builders_.count(index) != 0; }

  void LoadScene(int index);  // at the end of this frame; the last request of a frame wins
  bool LoadNow(int index);    // at once: before the first frame, or from a test between frames
  bool ApplyPendingLoad();    // the engine's end-of-frame step; true when a scene was loaded

  Scene* current() const { return current_.get(); }
  int currentIndex() const { return current_ ? current_->index() : -1; }
  int pendingIndex() const { return pending_; }  // -1 when none
  int loadCount() const { return loads_; }

 private:
  Services& services_;
  std::map<int, Builder> builders_;
  std::unique_ptr<Scene> current_;
  int pending_ = -1;
  int loads_ = 0;
};

}  // namespace pp
