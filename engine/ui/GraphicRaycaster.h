// Lets pointers reach the graphics of the canvas on the same object: a canvas without an enabled
// raycaster is drawn but never hit, so it neither takes nor blocks touches.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class GraphicRaycaster : public Component {};

}  // namespace pp
