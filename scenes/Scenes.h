// Registers every scene of the game with its builder.
#pragma once

namespace pp {

class GameSprites;
class SceneManager;

inline constexpr int kUiGalleryScene = 5;  // for development: every widget, sprite and language

// The sprites are read once at start and shared by every scene; they outlive the scenes.
void RegisterScenes(SceneManager& scenes, const GameSprites& sprites);

}  // namespace pp
