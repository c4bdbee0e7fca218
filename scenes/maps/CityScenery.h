// The City map's scenery: a street grid of blocks with towers; the pads of levels 6, 11, 13, 14
// and 15 stand on tower roofs at their heights, the others on streets, squares and plazas. Every
// pad keeps a clear column above it and a clear straight approach from the start; the grid goes
// on past the flight bounds to the horizon. The same every time.
#pragma once

namespace pp {

class GameObject;
class Scene;

// Adds the pieces as direct children of map (the object tagged "map").
void BuildCityScenery(Scene& scene, GameObject& map);

}  // namespace pp
