// A development scene that shows the interface's parts on one 1280x720 screen: every kind of
// widget (images, texts, buttons in their normal, pressed and disabled looks, a slider, input
// fields with placeholders), every sprite of the game in a labelled grid, and the sample texts in
// the game's seven languages. Register it with the game's sprites bound in:
//   scenes.Register(index, [&sprites](Scene& s) { BuildUiGallery(s, sprites); });
#pragma once

namespace pp {

class GameSprites;
class Scene;

// Builds the gallery into the scene; the images keep the sprites' texture alive.
void BuildUiGallery(Scene& scene, const GameSprites& sprites);

}  // namespace pp
