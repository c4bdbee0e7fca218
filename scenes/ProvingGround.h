// A small scene that exercises the engine until the game's own scenes arrive: a crate dropped on a
// pad, the pad's trigger counting touchdowns into the store.
#pragma once

namespace pp {

class Scene;

void BuildProvingGround(Scene& scene);

}  // namespace pp
