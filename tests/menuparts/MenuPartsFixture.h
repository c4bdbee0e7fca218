// A scene holding only the menu parts under test, built by their own builders on the canvases the
// menu scene gives them, with the sprites shared by the whole test program.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/menu/MenuParts.h"
#include "tests/harness/Harness.h"

namespace pp::testing {

inline const GameSprites& SharedSprites() {
  static const GameSprites sprites;
  return sprites;
}

// Builds the parts into scene 0 of the harness and loads it; `extra` adds objects afterwards.
inline void LoadParts(Harness& h, const std::function<void(Scene&, MenuParts&)>& build,
                      const std::function<void(Scene&)>& extra = nullptr) {
  h.Register(0, [build, extra](Scene& s) {
    s.GetOrAddModule<EventSystem>();
    MenuParts parts;
    parts.sprites = &SharedSprites();
    parts.services = s.CreateObject("InternalServices");
    parts.camera = s.CreateObject("Main Camera");
    parts.screenCanvas = UiKit::MakeCanvas(s, "MenuCanvas", parts.camera, 0);
    parts.dialogCanvas = UiKit::MakeCanvas(s, "DialogCanvas", parts.camera, 10);
    parts.overlayCanvas = UiKit::MakeCanvas(s, "OverlayCanvas", parts.camera, 20);
    build(s, parts);
    if (extra) extra(s);
  });
  h.Load(0);
}

}  // namespace pp::testing
