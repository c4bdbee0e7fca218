// The first flight's overlay in the Industrial scene: "CanvasTut" with the skip button, the three
// mission boxes and the four dialogs, bound to the gameplay buttons' handlers.
#pragma once

namespace pp {

class Controls;
class GameObject;
class GameSprites;
class Scene;
class Tutorial;

// Adds the overlay under the flight camera and hands the tutorial its pictures.
void AddTutorialOverlay(Scene& scene, GameObject& camera, Controls& controls, Tutorial& tutorial,
                        const GameSprites& sprites);

}  // namespace pp
