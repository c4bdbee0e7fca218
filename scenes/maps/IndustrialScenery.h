// The Industrial map's scenery: a flat concrete yard with factory halls, chimneys, silos,
// container stacks, cranes and pipe racks, laid round the map's pads (each on the ground at its
// height, with a clear column above it and a clear straight approach from the start), and low
// warehouses past the flight bounds to the horizon. The same every time.
#pragma once

namespace pp {

class GameObject;
class Scene;

// Adds the pieces as direct children of map (the object tagged "map").
void BuildIndustrialScenery(Scene& scene, GameObject& map);

}  // namespace pp
