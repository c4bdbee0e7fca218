// The four map scenes: the map's scenery, the pad with its rings, the seven drone models and their
// manager, the four cameras with their screens (flight HUD, landing, pause, crash), the smoke,
// the service object with the controls' and the ads' components, and the keyboard's touch zones.
#pragma once

#include "state/Map.h"

namespace pp {

class GameSprites;
class Scene;

// Builds the whole scene of that map; the sprites must outlive the scene.
void BuildMapScene(Scene& scene, Map map, const GameSprites& sprites);

}  // namespace pp
