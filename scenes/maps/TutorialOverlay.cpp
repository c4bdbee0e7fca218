#include "scenes/maps/TutorialOverlay.h"

namespace pp {

void AddTutorialOverlay(Scene& /*scene*/, GameObject& /*camera*/, const GameSprites& /*sprites*/) {}

}  // namespace pp
