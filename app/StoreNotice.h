// The one line over the screen that tells the player the game cannot save right now (a full
// disk, a read-only folder): shown while the store holds the session's writes in memory, for a
// few seconds of play, and gone as soon as saving works again. An overlay scene of its own,
// drawn after every canvas of the game.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace pp {

class Image;
class Text;

class StoreNotice : public EngineSystem {
 public:
  static constexpr float kShowSeconds = 12.0f;  // of game time: long enough to read twice
  static constexpr const char* kText =
      "Saving is not possible right now (the disk is full or the save folder is read-only). "
      "Your progress is kept and saved as soon as saving works again.";

  explicit StoreNotice(Engine& engine);
  StoreNotice(const StoreNotice&) = delete;
  StoreNotice& operator=(const StoreNotice&) = delete;

  void DeliverNotifications() override;  // once a frame: follows the store
  bool shown() const { return shown_; }
  Scene& scene() { return scene_; }

 private:
  void Show(bool on);

  Engine& engine_;
  Scene scene_;
  Image* backdrop_ = nullptr;
  Text* text_ = nullptr;
  double shownSince_ = -1.0;  // game clock when it first showed; -1 before
  bool shown_ = false;
};

}  // namespace pp
