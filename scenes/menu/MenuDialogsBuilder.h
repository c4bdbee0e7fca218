// Builds one part of the menu scene: the menu's buttons and dialogs (more menu, rate, quit, languages, age and consent); ControlButtons, MenuManager and Age on the service object.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildMenuDialogs(Scene& scene, MenuParts& parts);

}  // namespace pp
