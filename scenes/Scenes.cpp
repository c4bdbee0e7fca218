#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/ProvingGround.h"

namespace pp {

void RegisterScenes(SceneManager& scenes) { scenes.Register(0, BuildProvingGround); }

}  // namespace pp
