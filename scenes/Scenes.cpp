/*
 * Ties each scene number to its builder. The lambdas hold the sprites by reference, so those must
 * outlive them, but copy the loop's map.
 */
#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/MapScene.h"
#include "scenes/MenuScene.h"
#include "scenes/UiGallery.h"
#include "state/Map.h"

namespace pp {

void RegisterScenes(SceneManager& scenes, const GameSprites& sprites) {
  scenes.Register(0, [&sprites](Scene& s) { BuildMenuScene(s, sprites); });
  for (Map map : kAllMaps)
    scenes.Register(SceneOf(map), [&sprites, map](Scene& s) { BuildMapScene(s, map, sprites); });
  scenes.Register(kUiGalleryScene, [&sprites](Scene& s) { BuildUiGallery(s, sprites); });
}

}  // namespace pp
