// The menu scene (scene 0): the hangar with the drone carousel, the map screens, the dialogs, the
// prize wheel and the quick tip, and the service object with the menu's components.
#pragma once

namespace pp {

class GameSprites;
class Scene;

// Builds the whole menu scene; the sprites must outlive the scene.
void BuildMenuScene(Scene& scene, const GameSprites& sprites);

// Makes ahead, on any thread, what the menu's build would otherwise make first itself and no
// scene object holds: its sounds. The build then finds them made (or waits for them).
void PrepareMenuScene();

}  // namespace pp
