// Builds one part of the menu scene: the 3D hangar with the seven drones on their stands, the drone screen, the unlock dialog and the four map screens; DroneChoose on the camera.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildHangar(Scene& scene, MenuParts& parts);

}  // namespace pp
