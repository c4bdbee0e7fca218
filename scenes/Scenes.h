// Registers every scene of the game with its builder.
#pragma once

namespace pp {

class SceneManager;

void RegisterScenes(SceneManager& scenes);

}  // namespace pp
