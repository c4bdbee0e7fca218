#include "scenes/menu/HangarBuilder.h"

#include "engine/core/Scene.h"
#include "scenes/menu/MenuParts.h"

namespace pp {

void BuildHangar(Scene& /*scene*/, MenuParts& /*parts*/) {}

}  // namespace pp
