// The Havana map's scenery: low colonial blocks in pastel colours on a street grid, plazas under
// the ground-level pads, a sea front with its wall and the sea to the west, a fortress on a hill
// by the water, and towers, domes and a green hill under the elevated pads.
#pragma once

namespace pp {

class GameObject;
class Scene;

// Builds the Havana scenery under map (from MakeMapRoot); the same every time.
void BuildHavanaScenery(Scene& scene, GameObject& map);

}  // namespace pp
