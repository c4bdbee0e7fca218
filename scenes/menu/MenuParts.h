// What the menu scene's builders share: the objects every part of the menu hangs its own on.
#pragma once

namespace pp {

class GameObject;
class GameSprites;

struct MenuParts {
  GameObject* camera = nullptr;        // "Main Camera": the hangar camera, moved along the drone row
  GameObject* services = nullptr;      // "InternalServices": the menu's service components
  GameObject* screenCanvas = nullptr;  // the drone screen and the map screens (under the camera)
  GameObject* dialogCanvas = nullptr;  // dialogs, drawn and hit-tested above the screens
  GameObject* overlayCanvas = nullptr; // the quick tip and anything above the dialogs
  const GameSprites* sprites = nullptr;
};

}  // namespace pp
