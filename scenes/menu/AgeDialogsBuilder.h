// Builds one part of the menu scene: the age dialog, the invalid-year dialog and the consent
// dialog; Age on the service object.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildAgeDialogs(Scene& scene, MenuParts& parts);

}  // namespace pp
