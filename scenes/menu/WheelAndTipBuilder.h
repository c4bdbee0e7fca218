// Builds one part of the menu scene: the prize wheel dialog and the quick-tip banner; MenuTranslate on the service object.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildWheelAndTip(Scene& scene, MenuParts& parts);

}  // namespace pp
