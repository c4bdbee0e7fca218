// The first flight's overlay in the Industrial scene: "CanvasTut" with the skip button, the three
// mission boxes and the four dialogs.
#pragma once

namespace pp {

class GameObject;
class GameSprites;
class Scene;

// Adds the overlay under the flight camera.
void AddTutorialOverlay(Scene& scene, GameObject& camera, const GameSprites& sprites);

}  // namespace pp
