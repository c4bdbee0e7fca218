#include "scenes/menu/WheelAndTipBuilder.h"

#include "engine/core/Scene.h"
#include "scenes/menu/MenuParts.h"

namespace pp {

void BuildWheelAndTip(Scene& /*scene*/, MenuParts& /*parts*/) {}

}  // namespace pp
