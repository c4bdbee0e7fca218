// Builds one part of the menu scene: the menu's own dialogs (quit, more menu, rate, difficulty,
// languages, tip, ad warning, sign-in), ControlButtons and MenuManager on the service object and
// further ControlButtons on "PrizeWheelButton" and "QuitButton"; and the binding of every button
// of the menu, whichever part built it, to its handler. It runs after the other parts.
#pragma once

#include <string>
#include <vector>

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene and binds the menu's buttons; a
// button the scene lacks is skipped.
void BuildMenuDialogs(Scene& scene, MenuParts& parts);

// Every button of the menu that is bound to a handler, by object name.
std::vector<std::string> MenuButtonNames();

// The bound buttons the scene lacks (no such object, or no button on it), in binding order.
std::vector<std::string> MissingMenuButtons(const Scene& scene);

}  // namespace pp
