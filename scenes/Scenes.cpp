#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/ProvingGround.h"
#include "scenes/UiGallery.h"

namespace pp {

void RegisterScenes(SceneManager& scenes, const GameSprites& sprites) {
  scenes.Register(0, BuildProvingGround);
  scenes.Register(kUiGalleryScene, [&sprites](Scene& s) { BuildUiGallery(s, sprites); });
}

}  // namespace pp
