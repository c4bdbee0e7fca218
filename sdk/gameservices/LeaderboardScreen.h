// The game-services platform's own leaderboard screen, drawn over the game from a scene of its
// own (see RenderSystem::AddOverlay): the leaderboard's title, the player's best score and the
// unlocked achievements, with a close button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Button;
class GameObject;
class Image;
class Text;

class LeaderboardScreen {
 public:
  explicit LeaderboardScreen(Services& services);
  LeaderboardScreen(const LeaderboardScreen&) = delete;
  LeaderboardScreen& operator=(const LeaderboardScreen&) = delete;

  // Opens the screen with the given lines; replaces what an open screen showed.
  void Open(const std::string& title, const std::string& bestLine,
            const std::vector<std::string>& achievements);
  // Closes the screen.
  void Close();
  // Runs the screen's pointer events for this frame (the close button).
  void RunPointerEvents();

  bool open() const { return open_; }
  Vec2 CloseButtonCentre() const;  // screen pixels, origin at the bottom-left
  Scene& scene() { return scene_; }
  const std::string& bestLine() const { return best_; }
  const std::string& achievementsText() const { return achievements_; }

  std::function<void()> onClose;  // the close button was pressed

 private:
  GameObject* Panel(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size);
  void Show(bool shown);

  Scene scene_;
  GameObject* canvas_ = nullptr;
  std::vector<Image*> images_;
  std::vector<Text*> texts_;
  Text* title_ = nullptr;
  Text* bestText_ = nullptr;
  Text* list_ = nullptr;
  Button* close_ = nullptr;
  std::string best_;
  std::string achievements_;
  bool open_ = false;
};

}  // namespace pp
